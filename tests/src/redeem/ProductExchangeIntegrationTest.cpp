// The product exchange against the real tovaro-server: the product check, an order whose answer becomes the
// balance, the same product within 24 hours on the virtual clock showing the warning, a refused order
// closing the form with the balance kept, and a check that gets no answer.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "src/redeem/RegisterProductsModal.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleData.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/LaunchFixture.h"

using Tovaro::Redeem::RegisterProductsModal;

namespace {

class ProductExchangeIntegrationTest : public TestSupport::LaunchFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LaunchFixture::SetUp());
        Engine::WallClock::Set(Engine::DateTime(2024, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        modal = Engine::CreateObject("Products")->AddComponent<RegisterProductsModal>();
        for (auto* panel :
             {&modal->modal, &modal->warningModal, &modal->productsModal, &modal->productsSuccessModal}) {
            Engine::SceneObject* o = Engine::CreateObject("Panel");
            o->SetActive(false);
            *panel = o;
        }
    }
    void TearDown() override {
        Engine::WallClock::UseReal();
        LaunchFixture::TearDown();
    }
    // A player the server lets redeem: registered with the e-mail confirmed, in Brazil, holding points.
    void Ready(int points) {
        const std::string& dev = device->identifier;
        ASSERT_EQ(ServerTest::Get(server->Port(), "/api/user/register?onesignal_id=" + dev +
                                                      "&name=Ana&email=ana%40example.com&postal_code=00000000"
                                                      "&birth_date=01%2F02%2F2000&gender=F")
                      .status,
                  200);
        auto mails = nlohmann::json::parse(Ctl({"outbox", "list", "--json"}));
        ASSERT_EQ(mails.size(), 1u);
        auto mail = nlohmann::json::parse(
            Ctl({"outbox", "show", std::to_string(mails[0]["id"].get<int64_t>()), "--json"}));
        const std::string link = mail["link"];
        ASSERT_EQ(ServerTest::Get(server->Port(), link.substr(link.find("/site/"))).status, 200);
        Ctl({"geo", "set", "BR"});
        ASSERT_EQ(
            ServerTest::Get(server->Port(), "/api/user/country?onesignal_id=" + dev + "&country=BR").status,
            200);
        Ctl({"credit", dev, std::to_string(points), "--reason", "test"});
        // Taken in as the game's sync does: the order answers the balance before open adjustments.
        for (const char* path :
             {"/api/points/credited?onesignal_id=", "/api/points/credited/ack?onesignal_id="})
            ASSERT_EQ(ServerTest::Get(server->Port(), path + dev).status, 200);
    }
    int ServerBalance() {
        return nlohmann::json::parse(Ctl({"balance", device->identifier, "--json"})).value("balance", -1);
    }
    // Presses a product's button and waits for the check's answer to open the warning or the form.
    void Choose(int id, int points) {
        Press(id, points);
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
            return modal->warningModal.Get()->activeSelf() || modal->modal.Get()->activeSelf();
        }));
        EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
    }
    void Press(int id, int points) {
        modal->RegisterZarleProductId(id);
        modal->RegisterZarleeProductPoint(points);
        modal->productsModal.Get()->SetActive(true);
        modal->ProductEventButton();
    }
    void Send(const std::string& number) {
        modal->SendMenssage({"Ana Silva", "ana@example.com", "Rua da Garoa", number, "São Paulo", "Sé Nova",
                             "SP", "01010410", "", "+5511987654321", ""});
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return !modal->Sending(); }));
    }
    RegisterProductsModal* modal = nullptr;
};

TEST_F(ProductExchangeIntegrationTest, TheOrderSetsTheServersBalanceAndTheSameProductWarnsFor24Hours) {
    ASSERT_NO_FATAL_FAILURE(Ready(10000));
    // Lower than the server's: the order's answer wins either way.
    Tovaro::Data::ZarleData::SetZarlePoints(5);
    ASSERT_NO_FATAL_FAILURE(Choose(1, 3000));
    ASSERT_TRUE(modal->modal.Get()->activeSelf()) << "a first request opens the form";
    EXPECT_FALSE(modal->productsModal.Get()->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Send("120"));
    EXPECT_EQ(Tovaro::Data::ZarleData::ZarlePoints(), 7000);
    EXPECT_EQ(ServerBalance(), 7000);
    EXPECT_TRUE(modal->productsSuccessModal.Get()->activeSelf());
    EXPECT_FALSE(modal->modal.Get()->activeSelf());
    EXPECT_FALSE(log.HasFragment("ana@example.com")) << "the order's URL reached the log";

    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(23));
    ASSERT_NO_FATAL_FAILURE(Choose(1, 3000));
    EXPECT_TRUE(modal->warningModal.Get()->activeSelf());
    EXPECT_FALSE(modal->modal.Get()->activeSelf());
    // Another product has its own time.
    modal->warningModal.Get()->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(Choose(3, 5000));
    EXPECT_FALSE(modal->warningModal.Get()->activeSelf());
    EXPECT_TRUE(modal->modal.Get()->activeSelf());
    modal->CloseModal();

    // Continued past the warning with a price the catalogue does not give: refused, the form closes, the
    // balance stays, and the attempt still counts for the hour rule.
    ASSERT_NO_FATAL_FAILURE(Choose(1, 3000));
    modal->ContinueEventButton();
    ASSERT_TRUE(modal->modal.Get()->activeSelf());
    modal->productsSuccessModal.Get()->SetActive(false);
    modal->RegisterZarleeProductPoint(2999);
    ASSERT_NO_FATAL_FAILURE(Send("122"));
    EXPECT_FALSE(modal->modal.Get()->activeSelf());
    EXPECT_FALSE(modal->productsSuccessModal.Get()->activeSelf());
    EXPECT_EQ(Tovaro::Data::ZarleData::ZarlePoints(), 7000);
    EXPECT_EQ(ServerBalance(), 7000);
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(1));
    ASSERT_NO_FATAL_FAILURE(Choose(1, 3000));
    EXPECT_TRUE(modal->warningModal.Get()->activeSelf()) << "the refused attempt's time was stored";
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(24));
    modal->warningModal.Get()->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(Choose(1, 3000));
    EXPECT_FALSE(modal->warningModal.Get()->activeSelf());
    EXPECT_TRUE(modal->modal.Get()->activeSelf()) << "24 hours after, the form opens directly";
}

TEST_F(ProductExchangeIntegrationTest, ACheckWithoutAnswerIsLoggedAndTheListStays) {
    server.reset();
    Press(1, 3000);
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [&] { return log.Has(Engine::LogLevel::Error, "Ocorreu um erro inesperado!"); }));
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
    EXPECT_TRUE(modal->productsModal.Get()->activeSelf());
    EXPECT_FALSE(modal->warningModal.Get()->activeSelf());
    EXPECT_FALSE(modal->modal.Get()->activeSelf());
}

} // namespace
