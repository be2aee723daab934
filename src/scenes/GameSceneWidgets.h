// The colours and the placing helpers that the game scene's map, HUD and menus are drawn with.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class Button;
class Canvas;
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine
namespace Kit {
struct LevelData;
}

namespace Tovaro::GameSceneWidgets {

inline const Engine::Color kPink{0.98f, 0.42f, 0.62f, 1};
inline const Engine::Color kOrange{0.99f, 0.60f, 0.22f, 1};
inline const Engine::Color kGreen{0.30f, 0.75f, 0.35f, 1};
inline const Engine::Color kBlue{0.25f, 0.55f, 0.95f, 1};
inline const Engine::Color kCream{1.0f, 0.97f, 0.92f, 1};
inline const Engine::Color kInk{0.25f, 0.12f, 0.30f, 1};
inline const Engine::Color kHudPurple{0.35f, 0.16f, 0.45f, 0.9f};
inline const Engine::Color kPointsPink{0.85f, 0.25f, 0.55f, 1};
inline const Engine::Color kStarGold{1.0f, 0.80f, 0.15f, 1};
inline const Engine::Color kStarEmpty{0.80f, 0.76f, 0.78f, 1};

// Makes o a canvas of its own, stretched over the screen, so that activating o shows it.
Engine::Canvas* MakeCanvas(Engine::SceneObject* o, int order);
Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text, int size,
                    Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 box);
Engine::Button* ButtonAt(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                         Engine::Color color, Engine::Vector2 anchor, Engine::Vector2 pos,
                         Engine::Vector2 box);
// A star picture that lets the pointer through.
Engine::Image* StarImage(Engine::SceneObject* parent, const std::string& name, Engine::Color color);
// A picture placed as Label places its text, letting the pointer through.
Engine::Image* Icon(Engine::SceneObject* parent, const std::string& name,
                    std::shared_ptr<Engine::Sprite> sprite, Engine::Vector2 anchor, Engine::Vector2 pos,
                    Engine::Vector2 size);
// The first board's targets in words: "score 1500, collect 20 red".
std::string TargetsOf(const Kit::LevelData& level);

} // namespace Tovaro::GameSceneWidgets
