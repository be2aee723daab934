// The map shows the first twenty levels as a winding road of buttons.
#include "src/scenes/GameSceneParts.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/map/MapScreen.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameSceneWidgets.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::UiFactory;
using Engine::Vector2;

namespace {

int LevelCount() {
    int count = 0;
    if (auto names = Engine::Resources::List("Levels"))
        for (const std::string& n : *names) {
            int v = 0;
            if (std::sscanf(n.c_str(), "Levels/Level_%d", &v) == 1)
                count = std::max(count, v);
        }
    return count;
}

} // namespace

void BuildMap(Engine::Scene& scene, LevelManager& lm) {
    Engine::SceneObject* map = scene.CreateObject("Canvas", lm.LevelsMap);
    MakeCanvas(map, 0);
    auto* bg = UiFactory::CreatePanel(map, "Background", {0.55f, 0.82f, 0.98f, 1}, 0);
    bg->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    Label(map, "Title", "Tovaro", 72, kPink, {0.5f, 1}, {0, -70}, {600, 100});
    auto* screen = map->AddComponent<MapScreen>();
    screen->livesLabel = Label(map, "Lives", "", 30, kInk, {0, 1}, {40, -150}, {260, 50});
    screen->livesLabel->alignment = Engine::TextAlignment::MiddleLeft;
    screen->gemsLabel = Label(map, "Gems", "", 30, kInk, {1, 1}, {-40, -150}, {260, 50});
    screen->gemsLabel->alignment = Engine::TextAlignment::MiddleRight;
    const int count = std::min(20, LevelCount());
    for (int i = 0; i < count; ++i) {
        const int level = i + 1;
        // A winding road: rows of four, alternating direction, bottom to top.
        const int row = i / 4;
        const int col = row % 2 == 0 ? i % 4 : 3 - i % 4;
        const Vector2 pos{-240.0f + 160.0f * static_cast<float>(col),
                          -460.0f + 190.0f * static_cast<float>(row)};
        Engine::Button* b = ButtonAt(map, "Level" + std::to_string(level), std::to_string(level), kOrange,
                                     {0.5f, 0.5f}, pos, {120, 120});
        if (auto* t = b->sceneObject()->GetComponentInChildren<Engine::Text>())
            t->fontSize = 44;
        b->onClick.Add([level] { MapScreen::Choose(level); });
        MapScreen::LevelButton entry;
        entry.level = level;
        entry.button = b;
        entry.face = b->sceneObject()->GetComponent<Engine::Image>();
        entry.stars = Label(map, "Stars" + std::to_string(level), "", 26, kInk, {0.5f, 0.5f},
                            {pos.x, pos.y - 82}, {150, 36});
        screen->buttons.push_back(entry);
    }
    if (count == 0)
        Label(map, "NoLevels", "No levels found in data/Levels", 32, kInk, {0.5f, 0.5f}, {0, 0}, {640, 80});
}

} // namespace GameSceneParts

} // namespace Tovaro
