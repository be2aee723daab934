// The map is a scrolling path through every level in data/Levels, level 1 at the bottom, under a bar with
// the lives and gems; a footer band takes notices and the wait-mode signs.
#include "src/scenes/GameSceneParts.h"

#include "engine/render/Procedural.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/Menus.h"
#include "src/localization/LifeTimerDouble.h"
#include "src/localization/PlayTexts.h"
#include "src/map/MapScreen.h"
#include "src/packs/LevelPackLookup.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/scenes/MapAdButtons.h"
#include "src/widgets/IconArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::UiFactory;
using Engine::Vector2;

namespace {

constexpr float kSpacing = 180; // between two levels along the path
constexpr float kMargin = 150;  // above the last level and below the first
constexpr float kButton = 120;
constexpr float kSwing = 190; // how far the path winds left and right
constexpr int kDotsBetween = 3;

// The built-in levels and those of the installed level pack, up to the first level neither has.
int LevelCount() {
    return MyAsstesBundle::LevelPackLookup::LastLevel();
}

// Where a level sits in the path's content: x from the middle, y from the bottom.
Vector2 PathPoint(float level) {
    return {kSwing * std::sin((level - 1) * 0.8f), kMargin + (level - 1) * kSpacing};
}

void BuildTopBar(Engine::SceneObject* map, MapScreen& screen) {
    auto* bar = UiFactory::CreatePanel(map, "TopBar", {0.35f, 0.16f, 0.45f, 0.92f}, 28);
    bar->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -20}, {680, 200});
    Engine::SceneObject* b = bar->sceneObject();
    Engine::Text* title = Label(b, "Title", "Tovaro", 60, kPink, {0.5f, 1}, {0, -14}, {400, 76});
    title->bold = true;
    Icon(b, "LivesIcon", Widgets::IconArt::Heart(), {0, 1}, {24, -108}, {64, 64});
    screen.livesLabel = Label(b, "Lives", "", 32, kCream, {0, 1}, {98, -108}, {220, 64});
    screen.livesLabel->alignment = Engine::TextAlignment::MiddleLeft;
    Icon(b, "GemsIcon", Widgets::IconArt::Gem(), {1, 1}, {-24, -108}, {64, 64});
    screen.gemsLabel = Label(b, "Gems", "", 32, kCream, {1, 1}, {-98, -108}, {220, 64});
    screen.gemsLabel->alignment = Engine::TextAlignment::MiddleRight;
    // The kit's "+" by the gem counter opens the gem shop.
    Engine::Button* more = ButtonAt(b, "GetGems", "+", kGreen, {1, 1}, {-4, -148}, {44, 44});
    more->sceneObject()->GetComponentInChildren<Engine::Text>()->fontSize = 34;
    if (auto* face = more->GetComponent<Engine::Image>()) {
        face->sprite = Engine::Procedural::Circle(88);
        face->type = Engine::ImageType::Simple;
    }
    more->onClick.Add([] {
        if (auto* menus = Kit::View::MenuReference::THIS; menus && menus->GemsShop)
            menus->GemsShop->SetActive(true);
    });
}

// "Next life in 04:59" on a chip under the bar, while lives are short of full.
void BuildNextLife(Engine::SceneObject* map, MapScreen& screen) {
    auto* chip = UiFactory::CreatePanel(map, "NextLife", {0.35f, 0.16f, 0.45f, 0.85f}, 24);
    chip->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {20, -236}, {370, 72});
    chip->raycastTarget = false;
    Engine::SceneObject* c = chip->sceneObject();
    Icon(c, "Heart", Widgets::IconArt::Heart(), {0, 0.5f}, {12, 0}, {48, 48});
    Engine::Text* shown = Label(c, "Text", "", 26, kCream, {0, 0.5f}, {70, 0}, {286, 60});
    shown->alignment = Engine::TextAlignment::MiddleLeft;
    screen.lifeCountdown = Label(c, "Countdown", "", 26, kCream, {0, 0}, {0, 0}, {10, 10});
    screen.lifeCountdown->sceneObject()->SetActive(false);
    auto* timer = c->AddComponent<Localization::LifeTimerDouble>();
    timer->textSource = screen.lifeCountdown;
    timer->textDest = shown;
    screen.nextLife = c;
    c->SetActive(false);
}

void BuildPath(Engine::SceneObject* map, MapScreen& screen, int count) {
    Engine::SceneObject* path = UiFactory::CreateRect(map, "Path");
    path->GetComponent<Engine::RectTransform>()->Stretch(0, 0, screen.pathBottom, screen.pathTop);
    path->AddComponent<Engine::RectMask>();
    // Takes the pointer between the buttons, so a drag anywhere on the path scrolls it.
    path->AddComponent<Engine::Image>()->color = Engine::Color::Clear();
    auto* scroll = path->AddComponent<Engine::ScrollRect>();
    Engine::SceneObject* content = path->scene()->CreateObject("Content", path);
    auto* crt = content->AddComponent<Engine::RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 2 * kMargin + static_cast<float>(std::max(0, count - 1)) * kSpacing};
    scroll->content = crt;
    scroll->viewport = path->GetComponent<Engine::RectTransform>();
    screen.path = scroll;

    // The road first, so the buttons sit on it.
    for (int i = 1; i < count; ++i)
        for (int d = 1; d <= kDotsBetween; ++d) {
            const Vector2 p = PathPoint(static_cast<float>(i) + static_cast<float>(d) / (kDotsBetween + 1));
            Engine::SceneObject* dot =
                UiFactory::CreateRect(content, "Road" + std::to_string(i) + "_" + std::to_string(d));
            dot->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, p, {22, 22});
            dot->GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
            auto* image = dot->AddComponent<Engine::Image>();
            image->sprite = Engine::Procedural::Circle(44);
            image->color = {1, 1, 1, 0.75f};
            image->raycastTarget = false;
        }
    for (int level = 1; level <= count; ++level) {
        const Vector2 p = PathPoint(static_cast<float>(level));
        Engine::Button* b =
            UiFactory::CreateButton(content, "Level" + std::to_string(level), std::to_string(level), kOrange);
        auto* rt = b->GetComponent<Engine::RectTransform>();
        rt->Place({0.5f, 0}, p, {kButton, kButton});
        rt->pivot = {0.5f, 0.5f};
        auto* face = b->GetComponent<Engine::Image>();
        face->sprite = Engine::Procedural::Circle(240);
        face->type = Engine::ImageType::Simple;
        MapScreen::LevelButton entry;
        entry.level = level;
        entry.button = b;
        entry.face = face;
        entry.number = b->sceneObject()->GetComponentInChildren<Engine::Text>();
        entry.number->fontSize = 46;
        entry.lock = Icon(b->sceneObject(), "Lock", Widgets::IconArt::Lock(), {1, 0}, {6, -6}, {52, 52})
                         ->sceneObject();
        entry.lock->GetComponent<Engine::RectTransform>()->pivot = {0.75f, 0.25f};
        for (int s = 0; s < 3; ++s) {
            const float x = -40.0f + 40.0f * static_cast<float>(s);
            Engine::Image* star =
                Icon(b->sceneObject(), "Star" + std::to_string(s + 1), Engine::Procedural::Star(64),
                     {0.5f, 0}, {x, s == 1 ? -46.0f : -40.0f}, {38, 38});
            entry.stars[s] = star;
        }
        MapScreen* s = &screen;
        b->onClick.Add([s, level] { s->Tap(level); });
        screen.buttons.push_back(entry);
    }
}

// The band under the path for notices ("Win level 3 to open level 4.") and the wait-mode signs.
void BuildFooter(Engine::SceneObject* map, MapScreen& screen) {
    auto* band = UiFactory::CreatePanel(map, "Footer", {0.35f, 0.16f, 0.45f, 0.92f}, 28);
    band->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, screen.pathBottom},
                                                                      {680, screen.footerHeight - 20});
    screen.footer = band->sceneObject();
    screen.notice = Label(band->sceneObject(), "Notice", "", 30, kCream, {0.5f, 0.5f}, {0, 0}, {620, 100});
    screen.notice->sceneObject()->SetActive(false);
    band->sceneObject()->SetActive(false);
}

} // namespace

void BuildMap(Engine::Scene& scene, LevelManager& lm) {
    Engine::SceneObject* map = scene.CreateObject("Canvas", lm.LevelsMap);
    MakeCanvas(map, 0);
    auto* bg = UiFactory::CreatePanel(map, "Background", {0.55f, 0.82f, 0.98f, 1}, 0);
    bg->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    auto* screen = map->AddComponent<MapScreen>();
    // The path starts under the row of advert and offer buttons, which would otherwise lie on its levels.
    screen->pathTop = MapAdButtons::kPathTop;
    const int count = LevelCount();
    BuildPath(map, *screen, count);
    BuildTopBar(map, *screen);
    BuildNextLife(map, *screen);
    BuildFooter(map, *screen);
    if (count == 0)
        Label(map, "NoLevels", Localization::Text(Localization::PlayTexts::NoLevels), 32, kInk, {0.5f, 0.5f},
              {0, 0}, {640, 80});
}

} // namespace GameSceneParts

} // namespace Tovaro
