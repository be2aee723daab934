// The boost buttons open the boost shop when none is left; buying there spends gems, adds and arms the boost.
#include "tests/support/LevelPlayFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/BoostShopPanel.h"
#include "kit/InitScript.h"

namespace {

using namespace TestSupport;
using Kit::BoostType;

class ShopBoostButton : public LevelPlay {
protected:
    void OpenWithUi() {
        app.AddFrameHook(Engine::FrameHook::BeforeUpdate, [] { Engine::Input::BeginFrame(); });
        app.Scenes().AddScene("Game",
                              [](Engine::Scene& s) { Tovaro::ComposeGameScene(s, {.withUi = true}); });
        app.Scenes().LoadScene("Game");
        app.Step(1.0f / 60);
        menus().PrePlay->GetComponent<Kit::View::PrePlay>()->tutorialLevels = 0;
    }
    void Click(const char* path) {
        Engine::SceneObject* o = lm().Level->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Engine::Button>()->onClick.Invoke();
        app.Step(1.0f / 60);
    }
    Kit::View::BoostShopPanel* shop() { return menus().BoostShop->GetComponent<Kit::View::BoostShopPanel>(); }
};

TEST_F(ShopBoostButton, ANoneLeftBoostOpensTheShopAndBuyingSpendsGemsAndArmsIt) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 100000})"));
    OpenWithUi();
    Engine::PlayerPrefs::SetInt("Gems", 12);
    StartLevel(1);
    ASSERT_EQ(Kit::View::InitScript::Instance->BoostCount(BoostType::Bomb), 0);

    Click("Canvas/BoostBomb");
    EXPECT_TRUE(menus().BoostShop->activeSelf());
    EXPECT_EQ(shop()->boost, BoostType::Bomb);
    EXPECT_EQ(Kit::View::InitScript::Instance->Gems(), 12) << "opening the shop spends nothing";
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);

    ASSERT_TRUE(shop()->Buy());
    EXPECT_FALSE(menus().BoostShop->activeSelf());
    EXPECT_EQ(Kit::View::InitScript::Instance->Gems(), 12 - shop()->price);
    EXPECT_EQ(Kit::View::InitScript::Instance->BoostCount(BoostType::Bomb), 1);
    ASSERT_NE(lm().ActivatedBoost(), nullptr);
    EXPECT_EQ(lm().ActivatedBoost()->type, BoostType::Bomb);
}

TEST_F(ShopBoostButton, TheButtonShowsTheStockOrThePriceWithAGem) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 100000})"));
    OpenWithUi();
    StartLevel(1);
    app.Step(1.0f / 60);
    Engine::SceneObject* button = lm().Level->Find("Canvas/BoostBomb");
    ASSERT_NE(button, nullptr);
    const auto shown = [button](const char* part) {
        return button->Find(part)->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(shown("Label"), "Bomb");
    EXPECT_EQ(shown("Stock"), "5") << "none left: the price";
    EXPECT_TRUE(button->Find("Gem")->activeSelf());
    Kit::View::InitScript::Instance->AddBoost(BoostType::Bomb, 2);
    app.Step(1.0f / 60);
    EXPECT_EQ(shown("Stock"), "x2");
    EXPECT_FALSE(button->Find("Gem")->activeSelf()) << "a stock costs nothing to use";
}

TEST_F(ShopBoostButton, ShortOfGemsTheShopRefusesAndStaysOpen) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 100000})"));
    OpenWithUi();
    Engine::PlayerPrefs::SetInt("Gems", 2);
    StartLevel(1);
    Click("Canvas/BoostExplodeArea");
    ASSERT_TRUE(menus().BoostShop->activeSelf());
    EXPECT_FALSE(shop()->Buy());
    EXPECT_TRUE(menus().BoostShop->activeSelf());
    EXPECT_TRUE(shop()->refused);
    EXPECT_EQ(Kit::View::InitScript::Instance->Gems(), 2);
    EXPECT_EQ(Kit::View::InitScript::Instance->BoostCount(BoostType::ExplodeArea), 0);
    EXPECT_EQ(lm().ActivatedBoost(), nullptr);
}

} // namespace

namespace {

using namespace TestSupport;

class ShopLives : public LevelPlay {};

struct LifeShopCase {
    int gems;
    bool refilled;
};

TEST_F(ShopLives, WithNoLifeStartOpensTheLifeShopWhichRefillsForGemsOrSaysWhyNot) {
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 100000})"));
    app.Scenes().AddScene("Game", [](Engine::Scene& s) { Tovaro::ComposeGameScene(s, {.withUi = true}); });
    app.Scenes().LoadScene("Game");
    app.Step(1.0f / 60);
    for (const LifeShopCase c : {LifeShopCase{5, false}, LifeShopCase{25, true}}) {
        const std::string row = "gems " + std::to_string(c.gems);
        Engine::PlayerPrefs::SetInt("Lifes", 0);
        Engine::PlayerPrefs::SetInt("Gems", c.gems);
        Engine::PlayerPrefs::SetInt("OpenLevel", 1);
        Kit::View::GUIUtils::StartGame();
        app.Step(1.0f / 60);
        Engine::SceneObject* shop = menus().LiveShop;
        ASSERT_TRUE(shop->activeSelf()) << row;
        Engine::Text* note = shop->Find("Image/Note")->GetComponent<Engine::Text>();
        EXPECT_EQ(note->text, "") << row;
        shop->Find("Image/Buy")->GetComponent<Engine::Button>()->onClick.Invoke();
        app.Step(1.0f / 60);
        auto* init = Kit::View::InitScript::Instance;
        EXPECT_EQ(init->Lifes(), c.refilled ? init->CapOfLife : 0) << row;
        EXPECT_EQ(init->Gems(), c.refilled ? c.gems - 20 : c.gems) << row;
        EXPECT_EQ(shop->activeSelf(), !c.refilled) << row;
        EXPECT_EQ(note->text, c.refilled ? "" : "Not enough gems") << row;
        shop->SetActive(false);
    }
}

} // namespace
