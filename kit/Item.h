// A candy on screen: a view of one core item that moves, changes and disappears as the core's steps say.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "kit/core/Board.h"

#include <functional>

namespace Engine {
class Animator;
class BoxCollider2D;
} // namespace Engine

namespace Kit::View {

class CandyRenderer;
class FieldBoard;
class Square;

// How an item moves to its square: the time it takes is the same for all (distance over the fall speed, which
// the cascade waits on); only the path's easing differs.
enum class ItemMotion { Fall, Swap, Bounce };

class Item : public Engine::Component {
public:
    ItemsTypes currentType = ItemsTypes::NONE;
    // The type the next ChangeType gives.
    ItemsTypes NextType = ItemsTypes::NONE;
    int color = 0;
    int timer = 0; // time bombs
    Square* square = nullptr;
    FieldBoard* board = nullptr;
    bool tutorialUsableItem = false;
    bool destroying = false;
    // Drag state: set by the controller's press, completed by this item's swipe.
    bool dragThis = false;
    Engine::Vector3 mousePos;
    Engine::Vector3 deltaPos;
    Engine::Vector2 switchDirection;
    Engine::Animator* anim = nullptr;

    void Awake() override;
    void Update() override;

    // Marked for the next destroy step (read from the core item).
    bool destroyNext() const;
    // Makes the item NextType; the type is written to the core item so the rules see it.
    void ChangeType(bool none, bool animate);
    // Plays the destroy animation and removes the view.
    void DestroyItem();
    void Hide(bool hide);
    // A new colour that makes no combination where the item stands.
    void GenColor();
    // A short nudge along the square's fall direction; done is called when it ends.
    void DirectionAnimation(std::function<void()> done);
    // Whether two items are neighbours that a swipe may swap.
    static bool Check(const Item* a, const Item* b);
    // The pointer in world space.
    static Engine::Vector3 GetMousePosition();

    // View plumbing used by the board.
    void Show(const Kit::Item& core);
    void MoveTo(Engine::Vector3 localTarget, ItemMotion motion = ItemMotion::Fall);
    bool IsMoving() const { return moving; }
    bool collecting = false;
    CandyRenderer* Renderer() const { return candy; }
    // A short white flash and swell: the item just became a special, changed or counted down.
    void Punch();

private:
    void UpdateMotion(float dt);
    void UpdateLook(float dt);

    CandyRenderer* candy = nullptr;
    Engine::BoxCollider2D* collider = nullptr;
    Engine::Vector3 target;
    // The path runs on a linear position that moves exactly as a plain constant-speed move would (so every
    // wait on the motion ends on the same frame); what is shown is that path eased.
    Engine::Vector3 linear;
    Engine::Vector3 segmentStart;
    Engine::Vector3 segmentOffset;
    float segmentLength = 0;
    ItemMotion motion = ItemMotion::Fall;
    bool moving = false;
    bool hidden = false;
    float landed = -1;  // seconds since the last fall ended, while the landing squash plays
    float punched = -1; // seconds since the last punch
    float popped = -1;  // seconds since destruction began
};

} // namespace Kit::View
