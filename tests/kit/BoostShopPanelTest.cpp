// The boost shop panel spends gems for boosts and refuses, changing nothing, when the gems are short.
#include "kit/BoostShopPanel.h"
#include "engine/app/TestApplication.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "kit/InitScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kit::BoostType;
using Kit::View::BoostShopPanel;
using Kit::View::InitScript;

struct BuyCase {
    int gems, price, amount;
    bool bought;
    int gemsAfter, boostsAfter;
};

const BuyCase BuyCases[] = {
    {10, 5, 1, true, 5, 1},
    {5, 5, 3, true, 0, 3},  // exactly enough
    {4, 5, 1, false, 4, 0}, // one gem short
    {0, 0, 1, true, 0, 1},  // a free boost
};

TEST(BoostShopPanel, BuyingSpendsGemsAndAddsTheBoostOrRefusesWhenShort) {
    for (const BuyCase& c : BuyCases) {
        const std::string row = "gems " + std::to_string(c.gems) + ", price " + std::to_string(c.price);
        Engine::PlayerPrefs::UseMemory();
        Engine::PlayerPrefs::SetInt("Gems", c.gems);
        Engine::TestApplication app;
        BoostShopPanel* shop = nullptr;
        app.Scenes().AddScene("Shop", [&shop](Engine::Scene& s) {
            s.CreateObject("InitScript")->AddComponent<InitScript>();
            Engine::SceneObject* panel = s.CreateObject("BoostShop");
            panel->SetActive(false);
            shop = panel->AddComponent<BoostShopPanel>();
        });
        app.Scenes().LoadScene("Shop");
        app.Step(0);
        ASSERT_NE(shop, nullptr);
        std::vector<BoostType> armed;
        shop->onBought = [&armed](BoostType t) { armed.push_back(t); };

        shop->Open(BoostType::Bomb, c.price, c.amount);
        ASSERT_TRUE(shop->sceneObject()->activeSelf()) << row;
        EXPECT_EQ(shop->Buy(), c.bought) << row;

        EXPECT_EQ(InitScript::Instance->Gems(), c.gemsAfter) << row;
        EXPECT_EQ(InitScript::Instance->BoostCount(BoostType::Bomb), c.boostsAfter) << row;
        EXPECT_EQ(InitScript::Instance->BoostCount(BoostType::ExplodeArea), 0) << row;
        EXPECT_EQ(shop->refused, !c.bought) << row;
        // A refusal leaves the shop open so the player sees why; a purchase closes it and arms the boost.
        EXPECT_EQ(shop->sceneObject()->activeSelf(), !c.bought) << row;
        EXPECT_EQ(armed, c.bought ? std::vector<BoostType>{BoostType::Bomb} : std::vector<BoostType>{})
            << row;
    }
}

} // namespace
