// The product exchange's own rules: the order on the store path letter for letter with the phone fourth,
// the 24-hour warning by the product's stored request time, a form short of inputs sending nothing, and the
// language-aware way back.
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/redeem/ModalManagerRedeem.h"
#include "src/redeem/RegisterProductsModal.h"
#include "tests/support/EarningFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Redeem::RegisterProductsModal;

// Checks RegisterProductsModal and ModalManagerRedeem on scene objects built by hand. The order is
// tested through static calls: Order turns the form's texts into a struct and OrderUrl turns such
// a struct into the request address. The warning and the way back are judged by which panels end
// up active. The fixture pins the wall clock to one moment, so the request times a test stores and
// the age the modal works out from them share the same now.
class ProductExchangeTest : public EarningFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EarningFixture::SetUp());
        Engine::WallClock::Set(Engine::DateTime(2024, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Local));
    }
    void TearDown() override {
        // The clock is process-wide, so the real one has to come back here or later tests would
        // run in the pinned time.
        Engine::WallClock::UseReal();
        EarningFixture::TearDown();
    }
    // Hands out a panel that starts hidden, so one found active later was opened by an explicit
    // SetActive.
    Engine::SceneObject* Panel(const std::string& name) {
        Engine::SceneObject* o = Engine::CreateObject(name);
        o->SetActive(false);
        return o;
    }
};

TEST_F(ProductExchangeTest, TheOrderGoesOnTheStorePathWithThePhoneFourth) {
    // The struct is filled by position and holds the phone thirteenth, just before the complement.
    // The URL needs it fourth, so an address written in struct order fails the comparison below.
    RegisterProductsModal::SendTransferProducts order{
        "dev-1",         "Ana Silva", "ana@example.com", 7,    12000,      "Rua da Garoa",
        "120",           "São Paulo", "Sé Nova",         "SP", "01010410", "Perto da praça",
        "11 99999-9999", "apto 3&4"};
    auto url = RegisterProductsModal::OrderUrl("https://store.example", order);
    ASSERT_TRUE(url) << url.ErrorText();
    // The values are percent-encoded as UTF-8: a space becomes %20, not a plus sign, and "ã"
    // becomes the two bytes %C3%A3. The ampersand in "apto 3&4" has to become %26, or the
    // complement would end at "apto 3" and a stray parameter would follow.
    EXPECT_EQ(*url,
              "https://store.example/tovaro/products-exchange/post-data?onesignal_id=dev-1"
              "&fullname=Ana%20Silva&email=ana%40example.com&phone=11%2099999-9999&product_id=7"
              "&product_point=12000&address=Rua%20da%20Garoa&number=120&city=S%C3%A3o%20Paulo"
              "&neighborhood=S%C3%A9%20Nova&state=SP&cep=01010410&reference_point=Perto%20da%20pra%C3%A7a"
              "&complement=apto%203%264");

    // The form's texts by position: 2 street ... 9 phone, 10 complement.
    const std::vector<std::string> values = {"Ana",    "a@b.example",    "Rua", "1",
                                             "Cidade", "Bairro",         "RJ",  "20010330",
                                             "Ref",    "+5521988887777", "casa"};
    // Each position carries a different text, so two swapped indices put a visibly wrong value in
    // a field.
    auto built = RegisterProductsModal::Order("dev", 3, 5000, values);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->address, "Rua");
    EXPECT_EQ(built->neighborhood, "Bairro");
    EXPECT_EQ(built->state, "RJ");
    EXPECT_EQ(built->cep, "20010330");
    EXPECT_EQ(built->reference_point, "Ref");
    EXPECT_EQ(built->phone, "+5521988887777");
    EXPECT_EQ(built->complement, "casa");
    EXPECT_EQ(built->product_id, 3);
    EXPECT_EQ(built->product_point, 5000);
    // Ten texts, the complement dropped: Order gives back an empty result instead of an order with
    // a field missing.
    EXPECT_FALSE(RegisterProductsModal::Order("dev", 3, 5000, {values.begin(), values.end() - 1}));
}

TEST_F(ProductExchangeTest, AProductRequestedLessThan24HoursAgoShowsTheWarning) {
    auto* modal = Engine::CreateObject("Products")->AddComponent<RegisterProductsModal>();
    modal->modal = Panel("Form");
    modal->warningModal = Panel("Warning");
    modal->productsModal = Panel("List");
    // The product has to be registered before HourVerify, because its id is part of the preference
    // key that holds the request time.
    modal->RegisterZarleProductId(7);
    EXPECT_EQ(RegisterProductsModal::RequestTimeKey(7), "7ProductRequestedTime");
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool warned;
    };
    // Read once from the pinned clock, so the "24 hours ago" case lies exactly on the limit when
    // HourVerify compares it.
    const Engine::DateTime now = Engine::DateTime::Now();
    // The limit itself no longer warns: an age of 23 hours shows the warning, an age of exactly 24
    // opens the form. A stored text that cannot be parsed counts as no request at all, so a
    // damaged preference does not hold the player back.
    const Case cases[] = {
        {"never requested", std::nullopt, false},
        {"an hour ago", (now - Engine::TimeSpan::FromHours(1)).ToString(), true},
        {"23 hours ago", (now - Engine::TimeSpan::FromHours(23)).ToString(), true},
        {"24 hours ago", (now - Engine::TimeSpan::FromHours(24)).ToString(), false},
        {"three days ago", (now - Engine::TimeSpan::FromHours(72)).ToString(), false},
        {"a time that does not parse", "someday", false},
    };
    for (const Case& c : cases) {
        // A case without a stored time writes nothing, so the key is removed first or it would be
        // judged by a time left from before.
        Engine::PlayerPrefs::DeleteKey("7ProductRequestedTime");
        if (c.stored)
            Engine::PlayerPrefs::SetString("7ProductRequestedTime", *c.stored);
        // Back to the state in which a player picks a product, with only the list open; otherwise
        // a panel opened by the previous case would still count as active.
        modal->modal.Get()->SetActive(false);
        modal->warningModal.Get()->SetActive(false);
        modal->productsModal.Get()->SetActive(true);
        modal->HourVerify();
        EXPECT_EQ(modal->warningModal.Get()->activeSelf(), c.warned) << c.what;
        EXPECT_EQ(modal->modal.Get()->activeSelf(), !c.warned) << c.what;
        // The list stays open behind the warning and closes when the form opens directly.
        EXPECT_EQ(modal->productsModal.Get()->activeSelf(), c.warned) << c.what;
    }
    // The warning's continue opens the form over the list.
    modal->ContinueEventButton();
    EXPECT_TRUE(modal->modal.Get()->activeSelf());
    EXPECT_FALSE(modal->warningModal.Get()->activeSelf());
    EXPECT_FALSE(modal->productsModal.Get()->activeSelf());
}

TEST_F(ProductExchangeTest, AFormShortOfItsElevenInputsSendsNothing) {
    auto* modal = Engine::CreateObject("Products")->AddComponent<RegisterProductsModal>();
    modal->RegisterZarleProductId(1);
    // Capturing starts just before the call, so the message found below comes from SendMenssage.
    Engine::LogCapture log;
    modal->SendMenssage({"Ana", "a@b.example", "Rua"});
    EXPECT_TRUE(log.HasFragment("not 11"));
    EXPECT_FALSE(modal->Sending());
    // A stored time here would make the next press warn about an order that never left.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("1ProductRequestedTime")) << "nothing was sent, nothing counts";
}

TEST_F(ProductExchangeTest, BackGoesToThePortuguesePanelOnlyInPortuguese) {
    // The root has to be set before the two reloads, which then read the settings and languages
    // from the repository's data folder.
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    Tovaro::Localization::LanguageSettingsScriptable::Reload();
    Tovaro::Localization::LanguageManager::ReloadLanguages();
    auto* back = Engine::CreateObject("Back")->AddComponent<Tovaro::Redeem::ModalManagerRedeem>();
    Engine::SceneObject* current = Panel("Current");
    Engine::SceneObject* pt = Panel("Pt");
    Engine::SceneObject* eng = Panel("Eng");
    back->currentModal = current;
    back->previuousModal = pt;
    back->previuousModalEng = eng;
    using Tovaro::Localization::SystemLanguage;
    for (SystemLanguage language : {SystemLanguage::Portuguese, SystemLanguage::English}) {
        Tovaro::Localization::LanguageManager::ChooseForRun(language);
        // LangVerify closes the current panel and opens one of the other two, so all three are
        // reset before the second language.
        current->SetActive(true);
        pt->SetActive(false);
        eng->SetActive(false);
        back->LangVerify();
        const bool portuguese = language == SystemLanguage::Portuguese;
        EXPECT_FALSE(current->activeSelf());
        EXPECT_EQ(pt->activeSelf(), portuguese);
        EXPECT_EQ(eng->activeSelf(), !portuguese);
    }
    // The forced language and the resource root are static state that outlives this test, so both
    // are undone at its end.
    Tovaro::Localization::LanguageManager::ChooseForRun(std::nullopt);
    Engine::Resources::SetRoot({});
}

} // namespace
