// The panel rule: parts stand top-down in the order added, never on each other, buttons last; the card is
// as tall as what it holds; the close cross keeps to its corner; a popup's dim shows and hides with it.
#include "src/widgets/PanelLayout.h"
#include "engine/app/TestApplication.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tovaro::Widgets::PanelLayout;

// Requires a RectTransform on the object. Both sides of each comparison below are in canvas
// coordinates, so parts with different parents can be compared.
Engine::UiRect RectOf(Engine::SceneObject* o) {
    return o->GetComponent<Engine::RectTransform>()->CanvasRect();
}

// An overlap needs both a positive width and a positive height, so rectangles that merely share an
// edge count as apart.
bool Apart(const Engine::UiRect& a, const Engine::UiRect& b) {
    return a.Intersect(b).w <= 0 || a.Intersect(b).h <= 0;
}

class PanelLayoutTest : public ::testing::Test {
protected:
    // The canvas pointer is filled in by the scene's builder, so the scene has to be loaded before
    // a test body can use it. The screen size is set first, and its height of 1280 is what the dim
    // is later measured against.
    void SetUp() override {
        Engine::Camera::SetScreenSize(720, 1280);
        app.Scenes().AddScene("Panels", [this](Engine::Scene& scene) {
            canvas = Engine::UiFactory::CreateCanvas(scene, "Canvas")->sceneObject();
        });
        app.Scenes().LoadScene("Panels");
        app.Step(1.0f / 60);
    }
    Engine::TestApplication app;
    Engine::SceneObject* canvas = nullptr;
};

} // namespace

TEST_F(PanelLayoutTest, PartsStandTopDownInTheirOrderAndTheCardHoldsThemAll) {
    PanelLayout panel = PanelLayout::Modal(canvas);
    // Filled in the order the parts are added, so that each one can be compared with its
    // predecessor.
    std::vector<Engine::SceneObject*> parts;
    parts.push_back(panel.Title("Level 3")->sceneObject());
    parts.push_back(panel.Body("Target", "Goal: score 1500", 34, 130)->sceneObject());
    parts.push_back(panel.Block("Stars", 110));
    parts.push_back(panel.Note()->sceneObject());
    auto [map, retry] =
        panel.ButtonPair("Map", "Map", Engine::Color::White(), "Retry", "Retry", Engine::Color::White());
    // Only the left button of the pair joins the list. The right one stands in the same row and
    // would fail the check that each part is below the previous one, so it is compared separately.
    parts.push_back(map->sceneObject());
    parts.push_back(panel.Button("Play", "Play", Engine::Color::White())->sceneObject());
    panel.Finish();
    const Engine::UiRect card = RectOf(panel.Card());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Engine::UiRect r = RectOf(parts[i]);
        EXPECT_GE(r.x, card.x) << parts[i]->name;
        EXPECT_LE(r.x + r.w, card.x + card.w) << parts[i]->name;
        // The y axis points up, so y is the bottom edge and y + h the top. The 0.01 allows for
        // float rounding at the padding.
        EXPECT_GE(r.y, card.y + PanelLayout::kPadding - 0.01f) << parts[i]->name;
        EXPECT_LE(r.y + r.h, card.y + card.h - PanelLayout::kPadding + 0.01f) << parts[i]->name;
        if (i > 0) {
            // The top edge of this part may touch the bottom edge of the one before, but not rise
            // above it.
            EXPECT_LE(r.y + r.h, RectOf(parts[i - 1]).y)
                << parts[i]->name << " stands below " << parts[i - 1]->name;
        }
    }
    EXPECT_TRUE(Apart(RectOf(map->sceneObject()), RectOf(retry->sceneObject())));
    EXPECT_FLOAT_EQ(RectOf(map->sceneObject()).y, RectOf(retry->sceneObject()).y) << "a pair shares its row";
    EXPECT_EQ(panel.Card()->name, "Image");
    EXPECT_EQ(panel.Dim()->GetComponent<Engine::RectTransform>()->CanvasRect().h, 1280)
        << "the dim fills the screen";
}

// The two cards differ by a single body part of height 100, so the difference in height must be
// that part plus the one gap that comes with it.
TEST_F(PanelLayoutTest, AMoreCrowdedCardIsTaller) {
    PanelLayout small = PanelLayout::Modal(Engine::UiFactory::CreateRect(canvas, "A"));
    small.Title("Paused");
    small.Button("Resume", "Resume", Engine::Color::White());
    small.Finish();
    PanelLayout tall = PanelLayout::Modal(Engine::UiFactory::CreateRect(canvas, "B"));
    tall.Title("Paused");
    tall.Body("Text", "More to say", 30, 100);
    tall.Button("Resume", "Resume", Engine::Color::White());
    tall.Finish();
    EXPECT_FLOAT_EQ(RectOf(tall.Card()).h - RectOf(small.Card()).h, 100 + PanelLayout::kGap);
}

TEST_F(PanelLayoutTest, TheCloseCrossKeepsToItsCornerClearOfTheTitle) {
    PanelLayout panel = PanelLayout::Modal(canvas);
    Engine::Text* title = panel.Title("A rather long panel title");
    bool closed = false;
    Engine::Button* close = panel.Close("Close", [&closed] { closed = true; });
    panel.Finish();
    const Engine::UiRect card = RectOf(panel.Card()), cross = RectOf(close->sceneObject());
    // The right and top edges of the cross are measured from the same edges of the card, which
    // pins it to the top right corner whatever the card's height.
    EXPECT_NEAR(cross.x + cross.w, card.x + card.w - PanelLayout::kCloseInset, 0.01f);
    EXPECT_NEAR(cross.y + cross.h, card.y + card.h - PanelLayout::kCloseInset, 0.01f);
    EXPECT_TRUE(Apart(cross, RectOf(title->sceneObject())));
    // Invoked directly, without pointer input: this checks that the callback is wired up, not that
    // the cross can be hit.
    close->onClick.Invoke();
    EXPECT_TRUE(closed);
}

// The dim must follow the card's own active state, not just the popup's methods: the second half
// switches the card directly and expects the dim to change without another frame.
TEST_F(PanelLayoutTest, APopupsDimShowsAndHidesWithItsCard) {
    PanelLayout popup = PanelLayout::Popup(canvas, "Reward");
    popup.Button("Collect", "Collect", Engine::Color::White());
    popup.Finish();
    popup.Hide();
    app.Step(1.0f / 60);
    EXPECT_FALSE(popup.Dim()->activeSelf());
    popup.Card()->SetActive(true);
    EXPECT_TRUE(popup.Dim()->activeSelf());
    EXPECT_EQ(popup.Dim()->name, "RewardDim");
    popup.Card()->SetActive(false);
    EXPECT_FALSE(popup.Dim()->activeSelf());
}
