// The PayPal road against the real server on loopback: an accepted request of each kind debits the ledger
// once, the local balance follows, the form data is kept and offered again; a second tap while the national
// request runs sends nothing; refused and failed requests book and keep nothing; the web page gets 200.
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/Redemptions.h"
#include "src/core/PrefsExtensions.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/redeem/PayPalManager.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/redeem/TransferZarlePoints.h"
#include "src/ui/Loading.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/SyncFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using CountrySystem::Countries;
using Tovaro::PayPalManager;
using Tovaro::TransferZarlePoints;
using Tovaro::User;
using Tovaro::Data::ZarleData;
namespace Keys = Tovaro::PaypalPrefKeys;

// The six inputs in the form's order, and what a player types in each.
struct Typed {
    std::string name, paypalEmail, personalEmail, state, phone, country;
};
const Typed kNational{"Ana Souza", "pay@example.com", "ana@example.com", "RJ", "21988887777", "Brasil"};
const Typed kInternational{"Ana Souza", "pay@example.com",  "ana@example.com",
                           "Lisboa",    "+351 912 345 678", "Portugal"};

class PaypalTransferTest : public TestSupport::SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Tovaro::Localization::LanguageSettingsScriptable::Reload();
        Tovaro::Localization::LanguageManager::ReloadLanguages();
        config.sqlitePath = (TestSupport::FreshTempDir("paypal-client") / "server.db").string();
        Server::ServerOptions options = ServerTest::TestOptions(config);
        options.redeem = ServerTest::RedeemTestSettings(confirmed);
        server = std::make_unique<ServerTest::RunningServer>(options);
        UseServer("http://127.0.0.1:" + std::to_string(server->port));
        TransferZarlePoints::amountPointsToTransfer = 0;
        transfer = Build();
    }
    void TearDown() override {
        server.reset();
        SyncFixture::TearDown();
    }

    // A player of the country with the points, on the device and in the server's ledger.
    void Player(Countries country, int points) {
        ServerTest::SeedDevice(server->GetStore(), *confirmed, device->identifier, points,
                               country == Countries::BR ? "BR" : "PT");
        ZarleData::SetCountryCode(country);
        ZarleData::SetZarlePoints(points);
    }

    Engine::SceneObject* Panel(const std::string& name) {
        Engine::SceneObject* o = Engine::CreateObject(name);
        o->SetActive(false);
        return o;
    }
    Engine::InputField* Input(const std::string& name) {
        return Engine::CreateObject(name)->AddComponent<Engine::InputField>();
    }
    TransferZarlePoints* Build() {
        auto* t = Engine::CreateObject("Redeem")->AddComponent<TransferZarlePoints>();
        t->ZarlePointsTransferMainPt = Panel("MenuPt");
        t->zarlePointsMainModal = Panel("Menu");
        t->zarlePointsOkModal = Panel("Ok");
        t->internationalPointsTransferOkModal = Panel("Form");
        t->internationalPointsTransferSuccessModal = Panel("Success");
        t->internationalPointsTransferNotOkModal = Panel("NotOk");
        t->ZarlePointsChoiceTypeTrade = Panel("Kinds");
        t->productsModal = Panel("Page");
        t->settingsButton = Engine::CreateObject("Settings");
        t->alert = Panel("Alert");
        t->alertText = t->alert.Get()->AddComponent<Engine::Text>();
        t->fullname = Input("Name");
        t->paypalEmail = Input("PaypalEmail");
        t->personalEmail = Input("PersonalEmail");
        t->state = Input("State");
        t->cellphone = Input("Phone");
        t->country = Input("Country");
        t->openPaypalForm.Add([this] {
            ++formsOpened;
            transfer->OpenFormNormalForm();
        });
        t->openDataPaypal.Add([this] { ++savedOpened; });
        return t;
    }
    std::vector<Engine::InputField*> Inputs() {
        return {transfer->fullname.Get(), transfer->paypalEmail.Get(), transfer->personalEmail.Get(),
                transfer->state.Get(),    transfer->cellphone.Get(),   transfer->country.Get()};
    }
    void Type(const Typed& t) {
        const std::string values[] = {t.name, t.paypalEmail, t.personalEmail, t.state, t.phone, t.country};
        auto inputs = Inputs();
        for (size_t i = 0; i < inputs.size(); ++i)
            inputs[i]->SetText(values[i]);
    }
    bool Shown(const Engine::Ref<Engine::SceneObject>& o) { return o.Get()->activeSelf(); }

    std::vector<Server::Redemption> Records() {
        return server->GetStore().Read([&](Server::SqlConnection& c) {
            return Server::Redemptions::List(c, {.device = device->identifier});
        });
    }
    int64_t ServerBalance() {
        return server->GetStore().Read([&](Server::SqlConnection& c) {
            auto d = Server::Ledger::Device(c, device->identifier);
            return d ? d->balance : -1;
        });
    }
    std::string FormValue(const Server::Redemption& r, const std::string& field) {
        for (const auto& [name, value] : r.form)
            if (name == field)
                return value;
        return "<none>";
    }
    std::optional<User> Stored(const char* key) {
        return Tovaro::PrefsExtensions::GetObject<User>(key, std::nullopt);
    }
    // Sends the form and lets the request, and the ledger entry that follows it, land.
    void Submit() {
        transfer->SubmitForm();
        Settle();
    }

    Server::StoreConfig config;
    std::shared_ptr<ServerTest::ConfirmedDevices> confirmed =
        std::make_shared<ServerTest::ConfirmedDevices>();
    std::unique_ptr<ServerTest::RunningServer> server;
    TransferZarlePoints* transfer = nullptr;
    int formsOpened = 0, savedOpened = 0;
};

TEST_F(PaypalTransferTest, NationalRequestDebitsOnceKeepsTheDataAndASecondTapSendsNothing) {
    Player(Countries::BR, 2500);
    ASSERT_TRUE(transfer->CheckPoints(1000));
    EXPECT_TRUE(Shown(transfer->zarlePointsOkModal));
    transfer->OpenPayPalModals();
    EXPECT_EQ(formsOpened, 1);
    EXPECT_EQ(savedOpened, 0);
    EXPECT_FALSE(Shown(transfer->zarlePointsOkModal));
    EXPECT_FALSE(Shown(transfer->settingsButton));
    ASSERT_TRUE(Shown(transfer->internationalPointsTransferOkModal));

    Type(kNational);
    transfer->SubmitForm();
    transfer->SubmitForm();
    EXPECT_EQ(Engine::WebRequest::InFlight(), 1) << "the second tap while the first runs is ignored";
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing()) << "the national request shows no spinner";
    Settle();

    EXPECT_TRUE(Shown(transfer->internationalPointsTransferSuccessModal));
    EXPECT_FALSE(Shown(transfer->internationalPointsTransferOkModal));
    EXPECT_TRUE(Shown(transfer->settingsButton));
    for (Engine::InputField* input : Inputs())
        EXPECT_EQ(input->text(), "") << input->sceneObject()->name;
    auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, Server::RedemptionKind::PaypalNational);
    EXPECT_EQ(records[0].amount, 1000);
    EXPECT_EQ(FormValue(records[0], "postal_code"), "00000000");
    EXPECT_EQ(FormValue(records[0], "paypal_email"), "pay@example.com");
    EXPECT_EQ(records[0].echoType.rfind("paypal_", 0), 0u) << "the client's entry was matched to it";
    EXPECT_EQ(ServerBalance(), 1500);
    EXPECT_EQ(Points(), 1500);

    auto stored = Stored(Keys::DataPaypalNational);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fullName, "Ana Souza");
    EXPECT_EQ(stored->phone, "21988887777");
    EXPECT_EQ(stored->cep, "00000000");
    EXPECT_FALSE(Stored(Keys::DataPaypalInternational));
    EXPECT_TRUE(Tovaro::PrefsExtensions::GetBool(Keys::AlreadyTransferPaypal, false));

    // The next visit offers the saved data.
    ASSERT_TRUE(transfer->CheckPoints(1000));
    transfer->OpenPayPalModals();
    EXPECT_EQ(savedOpened, 1);
    EXPECT_EQ(formsOpened, 1);
}

TEST_F(PaypalTransferTest, InternationalRequestThenTheSavedDataSentAgainThroughYes) {
    Player(Countries::PT, 5000);
    auto* savedObject = Panel("Saved");
    auto* saved = savedObject->AddComponent<PayPalManager>();
    std::vector<Engine::Text*> texts;
    for (auto* label : {&saved->fullname, &saved->paypal_email, &saved->personal_email, &saved->cep,
                        &saved->state, &saved->phone, &saved->country}) {
        texts.push_back(Engine::CreateObject("Label")->AddComponent<Engine::Text>());
        *label = texts.back();
    }
    saved->openFormWithData.Add([this] { transfer->OpenFormWithData(); });
    transfer->openDataPaypal.Add([savedObject] { savedObject->SetActive(true); });

    transfer->CheckPointsForPaypal(1000);
    EXPECT_FALSE(Shown(transfer->settingsButton));
    ASSERT_TRUE(Shown(transfer->internationalPointsTransferOkModal));
    EXPECT_EQ(formsOpened, 1);
    Type(kInternational);
    transfer->SubmitForm();
    EXPECT_TRUE(Tovaro::UI::Loading::IsShowing());
    Settle();
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
    ASSERT_TRUE(Shown(transfer->internationalPointsTransferSuccessModal));
    EXPECT_EQ(Points(), 4000);
    ASSERT_TRUE(Stored(Keys::DataPaypalInternational));
    EXPECT_FALSE(Stored(Keys::DataPaypalNational));
    transfer->CloseInternationalPointsTransferSuccess();

    transfer->CheckPointsForPaypal(2500);
    EXPECT_EQ(savedOpened, 1);
    ASSERT_TRUE(savedObject->activeSelf());
    const std::vector<std::string> shown = {"Ana Souza", "pay@example.com",  "ana@example.com", "00000000",
                                            "Lisboa",    "+351 912 345 678", "Portugal"};
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->text, shown[i]) << i;
    saved->YesBtn();
    EXPECT_EQ(transfer->fullname.Get()->text(), "Ana Souza");
    EXPECT_EQ(transfer->country.Get()->text(), "Portugal");
    Submit();

    auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records) {
        EXPECT_EQ(r.kind, Server::RedemptionKind::PaypalInternational);
        EXPECT_EQ(FormValue(r, "state"), "Lisboa");
        EXPECT_EQ(FormValue(r, "phone"), "+351912345678");
        EXPECT_EQ(r.echoType.rfind("inter_paypal_", 0), 0u) << r.id;
    }
    EXPECT_EQ(ServerBalance(), 1500);
    EXPECT_EQ(Points(), 1500);
}

TEST_F(PaypalTransferTest, AStoredPostalCodeIsSentAndCleaningTheFormKeepsIt) {
    Player(Countries::BR, 5000);
    EXPECT_EQ(transfer->cepDisabled, "00000000");
    User kept{"Bia Lima",    "bia@example.com", "bia.lima@example.com", "01310100", "SP",
              "11987654321", "Brasil"};
    Tovaro::PrefsExtensions::SetObject<User>(Keys::DataPaypalNational, kept);
    ASSERT_TRUE(transfer->CheckPoints(1000));
    transfer->OpenFormWithData();
    EXPECT_EQ(transfer->paypalEmail.Get()->text(), "bia@example.com");
    EXPECT_EQ(transfer->cepDisabled, "01310100");
    transfer->OpenFormNormalForm();
    EXPECT_EQ(transfer->fullname.Get()->text(), "");
    EXPECT_EQ(transfer->cepDisabled, "01310100");
    Type(kNational);
    Submit();
    auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FormValue(records[0], "postal_code"), "01310100");
    EXPECT_EQ(FormValue(records[0], "name"), "Ana Souza");
}

TEST_F(PaypalTransferTest, RefusedFailedOrIncompleteRequestsBookAndKeepNothing) {
    struct Case {
        const char* what;
        Countries country;    // the device's own idea of its country
        const char* recorded; // the server's record of it
        int emptyInput;       // -1: all filled
        bool serverDown;
        bool sent;
    };
    const Case cases[] = {
        {"national refused: the server places the device outside Brazil", Countries::BR, "PT", -1, false,
         true},
        {"international refused: the server places it in Brazil", Countries::PT, "BR", -1, false, true},
        {"national with the server down", Countries::BR, "BR", -1, true, true},
        {"international with the server down", Countries::PT, "PT", -1, true, true},
        {"empty name", Countries::BR, "BR", 0, false, false},
        {"empty PayPal e-mail", Countries::PT, "PT", 1, false, false},
        {"empty personal e-mail", Countries::BR, "BR", 2, false, false},
        {"empty state", Countries::PT, "PT", 3, false, false},
        {"empty phone", Countries::BR, "BR", 4, false, false},
        {"empty country in Brazil", Countries::BR, "BR", 5, false, false},
    };
    const std::string emptyText = Tovaro::Localization::LanguageManager::GetStringId(139);
    ASSERT_FALSE(emptyText.empty());
    ServerTest::SeedDevice(server->GetStore(), *confirmed, device->identifier, 2500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->GetStore().Write([&](Server::SqlConnection& conn) {
            Server::DeviceCountries::Record(conn, {device->identifier, c.recorded, c.recorded, 0});
        });
        ZarleData::SetCountryCode(c.country);
        ZarleData::SetZarlePoints(2500);
        if (c.serverDown)
            UseServer("http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort()));
        else
            UseServer("http://127.0.0.1:" + std::to_string(server->port));
        ASSERT_TRUE(transfer->CheckPoints(1000));
        transfer->OpenTransferMain();
        Type(c.country == Countries::BR ? kNational : kInternational);
        if (c.emptyInput >= 0)
            Inputs()[static_cast<size_t>(c.emptyInput)]->SetText("");
        transfer->SubmitForm();
        EXPECT_EQ(Engine::WebRequest::InFlight(), c.sent ? 1 : 0);
        // The reply is handled a frame or two after its transfer ends; the next case's submit must not find
        // this one still on its way.
        TestSupport::StepUntil(
            app, [&] { return Engine::WebRequest::InFlight() == 0 && !transfer->Sending(); }, 5);
        EXPECT_EQ(Shown(transfer->alert), !c.sent);
        if (!c.sent) {
            EXPECT_EQ(transfer->alertText.Get()->text, emptyText);
        }
        EXPECT_TRUE(Shown(transfer->internationalPointsTransferOkModal)) << "the form stays open";
        EXPECT_FALSE(Shown(transfer->internationalPointsTransferSuccessModal));
        EXPECT_EQ(transfer->fullname.Get()->text(), c.emptyInput == 0 ? "" : "Ana Souza");
        EXPECT_FALSE(Tovaro::UI::Loading::IsShowing());
        EXPECT_EQ(Points(), 2500);
        EXPECT_FALSE(Stored(Keys::DataPaypalNational));
        EXPECT_FALSE(Stored(Keys::DataPaypalInternational));
        EXPECT_FALSE(Tovaro::PrefsExtensions::GetBool(Keys::AlreadyTransferPaypal, false));
        transfer->CloseInternationalPointsTransferOk();
        EXPECT_FALSE(Shown(transfer->alert));
    }
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(ServerBalance(), 2500);
}

TEST_F(PaypalTransferTest, TheWebPageGetsTheDeviceTheLevelAnd200ThenTheAppStartsAgain) {
    int starts = 0;
    Engine::SceneManager::Current()->AddScene("first", [&](Engine::Scene&) { ++starts; });
    Player(Countries::PT, 3000);
    ZarleData::SetLastLevelPlayed(12);
    TransferZarlePoints::amountPointsToTransfer = 2500;
    // Kept across the restart, so that the last step before it can be seen.
    Engine::SceneObject* settings = transfer->settingsButton.Get();
    Engine::DontDestroyOnLoad(settings);
    settings->SetActive(false);
    transfer->TransferZarlePointsOnClick();
    EXPECT_TRUE(Shown(transfer->productsModal));
    ASSERT_EQ(device->openedUrls.size(), 1u);
    const std::string url = device->openedUrls[0];
    EXPECT_NE(url.find("onesignal_id=" + device->identifier), std::string::npos) << url;
    EXPECT_NE(url.find("last_level=12"), std::string::npos) << url;
    EXPECT_NE(url.find("min_points=200"), std::string::npos) << url;
    const auto page = server->Get(url.substr(url.find("/transfer")));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.raw.find("<b>3000</b>"), std::string::npos) << page.raw;

    Engine::Ref<TransferZarlePoints> alive(transfer);
    app.StepFrames(30, 1.0f / 60);
    EXPECT_EQ(starts, 0) << "half a second in, the app has not started again";
    EXPECT_FALSE(settings->activeSelf());
    app.StepFrames(20, 1.0f / 60);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(settings->activeSelf()) << "closed before the first scene loads";
    EXPECT_EQ(alive.Get(), nullptr) << "the scene it lived in was replaced";
}

TEST_F(PaypalTransferTest, TheProductDoorOpensTheProductListWhenItsRoomFilledIt) {
    transfer->ZarlePointsChoiceTypeTrade.Get()->SetActive(true);
    transfer->OpenProductTransferModal(7);
    EXPECT_FALSE(Shown(transfer->ZarlePointsChoiceTypeTrade));
    EXPECT_TRUE(Shown(transfer->ZarlePointsTransferMainPt)) << "no product list: the amounts";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "productId: 7"));

    std::vector<int> opened;
    transfer->openProducts = [&](std::int32_t id) { opened.push_back(id); };
    transfer->ZarlePointsTransferMainPt.Get()->SetActive(false);
    transfer->ZarlePointsChoiceTypeTrade.Get()->SetActive(true);
    transfer->OpenProductTransferModal(3);
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_FALSE(Shown(transfer->ZarlePointsChoiceTypeTrade));
    EXPECT_FALSE(Shown(transfer->ZarlePointsTransferMainPt));
}

} // namespace
