// The saved PayPal data panel shows the record of the player's own kind, national in Brazil and international
// elsewhere, empties its texts when there is none or it cannot be read, and its buttons open the form.
#include "src/redeem/PayPalManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

namespace {

using CountrySystem::Countries;
using Tovaro::PayPalManager;
using Tovaro::User;
namespace Keys = Tovaro::PaypalPrefKeys;

const User kNational{"Ana Souza", "pay@example.com", "ana@example.com", "01310100",
                     "SP",        "11987654321",     "Brasil"};
const User kInternational{"Ana Souza", "pay@example.com", "ana@example.com", "00000000",
                          "Lisboa",    "+351912345678",   "Portugal"};

class PayPalManagerTest : public EarningFixture {
protected:
    // The panel, shown: its texts are read when it is enabled.
    std::vector<std::string> Shown() {
        Engine::SceneObject* panel = Engine::CreateObject("Saved");
        panel->SetActive(false);
        auto* saved = panel->AddComponent<PayPalManager>();
        std::vector<Engine::Text*> texts;
        for (auto* label : {&saved->fullname, &saved->paypal_email, &saved->personal_email, &saved->cep,
                            &saved->state, &saved->phone, &saved->country}) {
            texts.push_back(Engine::CreateObject("Label")->AddComponent<Engine::Text>());
            texts.back()->text = "left over";
            *label = texts.back();
        }
        panel->SetActive(true);
        std::vector<std::string> shown;
        for (Engine::Text* t : texts)
            shown.push_back(t->text);
        return shown;
    }
    static std::vector<std::string> Fields(const User& u) {
        return {u.fullName, u.email_paypal, u.email_personal, u.cep, u.state, u.phone, u.country};
    }
};

TEST_F(PayPalManagerTest, ShowsTheRecordOfThePlayersOwnKindOrNothing) {
    struct Case {
        const char* what;
        Countries country;
        bool national, international, unreadable;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> empty(7, "");
    const Case cases[] = {
        {"Brazil with both records", Countries::BR, true, true, false, Fields(kNational)},
        {"abroad with both records", Countries::PT, true, true, false, Fields(kInternational)},
        {"Brazil with only the international record", Countries::BR, false, true, false, empty},
        {"abroad with only the national record", Countries::US, true, false, false, empty},
        {"a record that cannot be read", Countries::PT, false, false, true, empty},
    };
    for (const Case& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        Tovaro::Data::ZarleData::SetCountryCode(c.country);
        if (c.national)
            Tovaro::PrefsExtensions::SetObject<User>(Keys::DataPaypalNational, kNational);
        if (c.international)
            Tovaro::PrefsExtensions::SetObject<User>(Keys::DataPaypalInternational, kInternational);
        if (c.unreadable)
            Engine::PlayerPrefs::SetString(
                Tovaro::PrefsExtensions::ObjectKey<User>(Keys::DataPaypalInternational), "{not json");
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
}

TEST_F(PayPalManagerTest, TheRecordIsStoredUnderTheKeyAndThePlainTypeName) {
    EXPECT_EQ(Tovaro::PrefsExtensions::ObjectKey<User>(Keys::DataPaypalNational), "DataPaypalNational_User");
    EXPECT_EQ(Tovaro::PrefsExtensions::ObjectKey<User>(Keys::DataPaypalInternational),
              "DataPaypalInternational_User");
}

TEST_F(PayPalManagerTest, YesOpensTheFilledFormAndNoTheEmptyOne) {
    auto* saved = Engine::CreateObject("Saved")->AddComponent<PayPalManager>();
    int filled = 0, emptied = 0;
    saved->openFormWithData.Add([&] { ++filled; });
    saved->openNormalForm.Add([&] { ++emptied; });
    saved->YesBtn();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(emptied, 0);
    saved->NoBtn();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(emptied, 1);
}

} // namespace
