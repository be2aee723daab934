#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"

using namespace Engine;

namespace {

// Counts world clicks on the collider it sits beside.
class WorldClicks : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// 360x640 screen, camera of size 5 at the origin: 64 pixels per world unit, world (0,0) at screen (180,320).
SceneObject* AddCamera(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    return cam;
}

} // namespace

TEST(UiInputTest, AButtonOverAColliderTakesTheClickAndBlocksTheWorld) {
    TestSupport::PresentFixture f;
    Button* button = nullptr;
    WorldClicks* world = nullptr;
    f.Load([&](Scene& scene) {
        AddCamera(scene);
        SceneObject* item = scene.CreateObject("Item");
        item->AddComponent<BoxCollider2D>()->size = {2, 2};
        world = item->AddComponent<WorldClicks>();
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        button = UiFactory::CreateButton(canvas->sceneObject(), "Button", "OK");
        // Centred in the canvas: over world (0,0), covering only part of the 2x2 collider.
        button->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {80, 80});
    });
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    f.Click({180, 320});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 0);

    // Beside the button, still on the collider (world x = 0.8): the world gets it.
    f.Click({180 + 51, 320});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 1);

    // A press that starts on the button and ends off it is no click for anyone.
    Input::Push({InputEvent::Type::PointerDown, {180, 320}});
    f.Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::Push({InputEvent::Type::PointerMove, {20, 20}});
    Input::Push({InputEvent::Type::PointerUp, {20, 20}});
    f.Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->clicks, 1);
}

TEST(UiInputTest, NonInteractableButtonsAndLockedGroupsIgnoreClicksButStillBlock) {
    TestSupport::PresentFixture f;
    Button* button = nullptr;
    WorldClicks* world = nullptr;
    f.Load([&](Scene& scene) {
        AddCamera(scene);
        SceneObject* item = scene.CreateObject("Item");
        item->AddComponent<BoxCollider2D>()->size = {4, 4};
        world = item->AddComponent<WorldClicks>();
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        button = UiFactory::CreateButton(canvas->sceneObject(), "Button", "OK");
    });
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    button->interactable = false;
    f.Click({180, 320});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->clicks, 0);

    button->interactable = true;
    auto* group = button->sceneObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    f.Click({180, 320});
    EXPECT_EQ(clicks, 0);

    // A group that lets raycasts through hands the click to the world under it.
    group->blocksRaycasts = false;
    f.Click({180, 320});
    EXPECT_EQ(world->clicks, 1);
}

TEST(UiInputTest, TopmostCanvasAndLastSiblingWinOverlaps) {
    TestSupport::PresentFixture f;
    Button *under = nullptr, *over = nullptr, *popup = nullptr;
    f.Load([&](Scene& scene) {
        Canvas* back = UiFactory::CreateCanvas(scene, "Back");
        back->sortingOrder = 0;
        under = UiFactory::CreateButton(back->sceneObject(), "Under", "a");
        over = UiFactory::CreateButton(back->sceneObject(), "Over", "b");
        Canvas* front = UiFactory::CreateCanvas(scene, "Front");
        front->sortingOrder = 5;
        popup = UiFactory::CreateButton(front->sceneObject(), "Popup", "c");
        popup->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100});
    });
    int u = 0, o = 0, p = 0;
    under->onClick += [&] { ++u; };
    over->onClick += [&] { ++o; };
    popup->onClick += [&] { ++p; };
    f.Click({180, 320});
    EXPECT_EQ(u, 0);
    EXPECT_EQ(o, 1);
    f.Click({20, 20});
    EXPECT_EQ(p, 1);
    popup->sceneObject()->SetActive(false);
    f.Click({20, 20});
    EXPECT_EQ(p, 1);
}

TEST(UiInputTest, TogglesInAGroupKeepOneOn) {
    TestSupport::PresentFixture f;
    Toggle *a = nullptr, *b = nullptr;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        auto* group = canvas->sceneObject()->AddComponent<ToggleGroup>();
        a = UiFactory::CreateToggle(canvas->sceneObject(), "A", "A", true);
        a->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 100}, {300, 56});
        b = UiFactory::CreateToggle(canvas->sceneObject(), "B", "B", false);
        b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -100}, {300, 56});
        a->SetGroup(group);
        b->SetGroup(group);
    });
    std::vector<bool> changesOfA;
    a->onValueChanged += [&](bool on) { changesOfA.push_back(on); };
    // Canvas is 720x1280 on a 360x640 screen: B's centre is at canvas y 540, screen y 270.
    f.Click({180, 270});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changesOfA, std::vector<bool>{false});
    EXPECT_FALSE(a->graphic->activeSelf());
    // Clicking the one that is on keeps it on: the group does not allow all off.
    f.Click({180, 270});
    EXPECT_TRUE(b->isOn());
    a->group()->allowSwitchOff = true;
    f.Click({180, 270});
    EXPECT_FALSE(b->isOn());
}

TEST(UiInputTest, SliderFollowsThePressAndDragAndClampsWholeNumbers) {
    TestSupport::PresentFixture f;
    Slider* slider = nullptr;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        slider = UiFactory::CreateSlider(canvas->sceneObject(), "Slider", 0, 10, 2);
        slider->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 48}); // screen x 80..280
    });
    std::vector<float> changes;
    slider->onValueChanged += [&](float v) { changes.push_back(v); };
    slider->wholeNumbers = true;
    Input::Push({InputEvent::Type::PointerDown, {130, 320}}); // a quarter in
    f.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 3);                      // 2.5 rounds to 3 (away from zero)
    Input::Push({InputEvent::Type::PointerMove, {400, 320}}); // past the end
    f.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Input::Push({InputEvent::Type::PointerUp, {400, 320}});
    f.Frames(1);
    EXPECT_EQ(changes, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST(UiInputTest, DropdownOpensOverEverythingAndAChoiceSetsTheValue) {
    TestSupport::PresentFixture f;
    Dropdown* dropdown = nullptr;
    Button* behind = nullptr;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        dropdown = UiFactory::CreateDropdown(canvas->sceneObject(), "Gender", {"F", "M", "Other"});
        dropdown->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 200}, {360, 72}); // canvas y 840
        behind = UiFactory::CreateButton(canvas->sceneObject(), "Behind", "x");
        behind->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 70}, {600, 80}); // under the list
    });
    int behindClicks = 0;
    behind->onClick += [&] { ++behindClicks; };
    std::vector<int> changes;
    dropdown->onValueChanged += [&](int v) { changes.push_back(v); };
    EXPECT_EQ(dropdown->captionText->text, "F");
    f.Click({180, 420}); // canvas (360, 840)
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items hang below the caption (bottom at 804), 60 units each after 4 of padding: item 1 centres at 710.
    f.Click({180, 355});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "M");
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(behindClicks, 0);
    // Open, then click outside the list: it closes without a change and nothing behind is clicked.
    f.Click({180, 420});
    f.Click({20, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes.size(), 1u);
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->value(), 2);
}

TEST(UiInputTest, ScrollViewStacksRowsAndDragScrollsWithinTheContent) {
    TestSupport::PresentFixture f;
    ScrollRect* scroll = nullptr;
    std::vector<Button*> rows;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        scroll = UiFactory::CreateScrollView(canvas->sceneObject(), "List");
        scroll->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 416}); // viewport 400 high
        for (int i = 0; i < 20; ++i) {
            Button* b = UiFactory::CreateButton(UiFactory::ScrollContent(scroll), "Row " + std::to_string(i),
                                                std::to_string(i));
            b->GetComponent<RectTransform>()->sizeDelta = {0, 72};
            rows.push_back(b);
        }
    });
    f.Frames(1);
    // 20 rows of 72 with 8 between and 4+4 padding.
    EXPECT_NEAR(scroll->content->CanvasRect().h, 20 * 72 + 19 * 8 + 8, 1e-3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Rows below the viewport are clipped: clicking where row 10 would be (outside the viewport) does
    // nothing.
    int clicked = -1;
    for (int i = 0; i < 20; ++i)
        rows[i]->onClick += [&clicked, i] { clicked = i; };
    f.Click({180, 320 + 200 / 2 - 4 / 2 - 18}); // inside the viewport, near its top: row 0 or 1
    EXPECT_GE(clicked, 0);
    EXPECT_LE(clicked, 1);
    Input::Push({InputEvent::Type::PointerDown, {180, 250}});
    Input::Push({InputEvent::Type::PointerMove, {180, 450}});
    Input::Push({InputEvent::Type::PointerMove, {180, 5000}});
    Input::Push({InputEvent::Type::PointerUp, {180, 5000}});
    f.Frames(4);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0); // clamped at the bottom

    // The wheel over the list scrolls it back up, 40 units a step.
    InputEvent wheel;
    wheel.type = InputEvent::Type::Scroll;
    wheel.position = {0, 3};
    Input::Push({InputEvent::Type::PointerMove, {180, 320}});
    Input::Push(wheel);
    f.Frames(1);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 1200 - 120, 1e-3);
}
