// Items move toward their square at a fixed speed; a swipe of 0.4 squares in a direction asks the board to
// swap.
#include "kit/Item.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "kit/CandyRenderer.h"
#include "kit/FieldBoard.h"
#include "kit/Square.h"
#include "kit/core/Field.h"

#include <cmath>

namespace Kit::View {

namespace {

// Moves, draws and removes one item view and turns a drag on it into a swap request. MoveTo sets
// up a segment that Update follows frame by frame: an inner point runs at fixed speed, and the
// picture is placed by a curve over that point's progress. Squash and flash are then worked out
// from the motion and a few timers, where a negative value means off. The core owns the item's
// state; Show copies it in, and the board is asked for any swap.
constexpr float kFallSpeed = 11.0f; // world units per second
constexpr float kPi = 3.14159265f;
constexpr float kLandTime = 0.16f;
constexpr float kPunchTime = 0.3f;
constexpr float kPopTime = 0.25f; // as long as the "disappear" state

// Half a sine wave: 0 at both ends, 1 at half time, and 0 outside the duration. Bump(0.08, 0.16)
// gives 1.
float Bump(float elapsed, float duration) {
    return elapsed >= 0 && elapsed < duration ? std::sin(kPi * elapsed / duration) : 0.0f;
}

} // namespace

void Item::Awake() {
    candy = sceneObject()->AddComponent<CandyRenderer>();
    candy->size = {0.98f, 0.98f};
    collider = sceneObject()->AddComponent<Engine::BoxCollider2D>();
    collider->SetLayer("Item");
    anim = sceneObject()->AddComponent<Engine::Animator>();
    // The shrink follows game time, like the timers in UpdateLook, so the two stay in step when
    // time is slowed.
    anim->useUnscaledTime = false;
    anim->AddState({.name = "idle"});
    anim->AddState({.name = "disappear",
                    .duration = kPopTime,
                    .scaleFrom = Engine::Vector3::One(),
                    .scaleTo = Engine::Vector3::Zero(),
                    .deactivateAtEnd = true});
    anim->triggers["disappear"] = "disappear";
    anim->defaultState = "idle";
    target = transform().localPosition;
    linear = target;
}

void Item::Update() {
    const float dt = Engine::Time::deltaTime();
    // Motion goes first because the look depends on whether the item is still moving or has just
    // landed.
    UpdateMotion(dt);
    UpdateLook(dt);
    if (!dragThis || !board)
        return;
    deltaPos = GetMousePosition() - mousePos;
    const auto step = board->Layout().SwipeOf({deltaPos.x, deltaPos.y});
    if (!step)
        return;
    switchDirection = {static_cast<float>(step->dx), static_cast<float>(step->dy)};
    // Cleared before the request, so one drag asks for one swap even if the board refuses it.
    dragThis = false;
    board->TrySwipe(this, switchDirection);
}

void Item::UpdateMotion(float dt) {
    if (!moving)
        return;
    const Engine::Vector3 to = target - linear;
    const float step = kFallSpeed * dt;
    // Arrival depends on the inner point alone, so no curve can change how long a move takes. At
    // dt 0.02 the step is 0.22 units, and a shorter remainder snaps to the target.
    if (to.Magnitude() <= step) {
        linear = target;
        transform().localPosition = target;
        moving = false;
        if (motion == ItemMotion::Fall)
            landed = 0;
        return;
    }
    linear = linear + to.Normalized() * step;
    const float u = segmentLength > 0
                        ? std::clamp((linear - segmentStart).Magnitude() / segmentLength, 0.0f, 1.0f)
                        : 1.0f;
    float p = u;
    switch (motion) {
    case ItemMotion::Fall:
        p = u + (board ? board->fallingCurve.Evaluate(u) : 0.0f);
        break;
    case ItemMotion::Swap:
        // Slow at both ends: u = 0.25 gives 0.156 of the way, u = 0.5 gives half.
        p = u * u * (3 - 2 * u);
        break;
    case ItemMotion::Bounce: {
        // Out past the square and back: the refused swap springs home.
        const float c1 = 1.70158f, w = u - 1;
        // At u = 0.5 this gives about 1.088, some 9% past the target, and at u = 1 exactly 1.
        p = 1 + (c1 + 1) * w * w * w + c1 * w * w;
        break;
    }
    }
    // The offset fades out as u grows, so an item redirected in mid-move starts from where it was
    // seen instead of jumping.
    transform().localPosition = segmentStart + (target - segmentStart) * p + segmentOffset * (1 - u);
}

// The squash is rebuilt from 1 each frame, so nothing adds up over time. Scales of overlapping
// effects multiply, while the strongest flash wins.
void Item::UpdateLook(float dt) {
    if (!candy)
        return;
    Engine::Vector2 squash{1, 1};
    float flash = 0;
    // The segment outlives the move, so the landing squash still knows which way the item came.
    const Engine::Vector3 travel = target - segmentStart;
    const bool sideways = std::fabs(travel.x) > std::fabs(travel.y);
    auto stretch = [&](float k) {
        // k > 0 stretches along the way the item travels and narrows it across.
        if (sideways)
            squash = {squash.x * (1 + k), squash.y * (1 - k)};
        else
            squash = {squash.x * (1 - k), squash.y * (1 + k)};
    };
    if (moving && motion == ItemMotion::Fall && segmentLength > 0.5f)
        stretch(0.06f);
    if (moving && motion == ItemMotion::Swap) {
        const float u = segmentLength > 0 ? (linear - segmentStart).Magnitude() / segmentLength : 1;
        const float k = 1 + 0.12f * std::sin(kPi * std::clamp(u, 0.0f, 1.0f));
        squash = {squash.x * k, squash.y * k};
    }
    // Swapping and bouncing items are drawn above those at rest or falling.
    candy->sortingOrder = moving && motion != ItemMotion::Fall ? 2 : 0;
    if (landed >= 0) {
        // For a vertical fall the peak, at 0.08 s, makes the item 1.14 wide and 0.86 tall.
        stretch(-0.14f * Bump(landed, kLandTime));
        landed = landed + dt < kLandTime ? landed + dt : -1;
    }
    if (punched >= 0) {
        const float k = 1 + 0.22f * Bump(punched, kPunchTime);
        squash = {squash.x * k, squash.y * k};
        flash = std::max(flash, 0.7f * (1 - punched / kPunchTime));
        punched = punched + dt < kPunchTime ? punched + dt : -1;
    }
    if (popped >= 0) {
        // A swell before the shrink of the "disappear" state: the candy bursts rather than fades.
        const float k = 1 + 0.45f * Bump(std::min(popped, 0.12f), 0.24f);
        squash = {squash.x * k, squash.y * k};
        flash = std::max(flash, std::clamp(1 - popped / 0.1f, 0.0f, 1.0f));
        popped += dt;
    }
    candy->squash = squash;
    candy->flash = flash;
}

void Item::Punch() {
    punched = 0;
}

// Read from the core each time rather than kept here, so it cannot go stale.
bool Item::destroyNext() const {
    const Kit::Board* b = board ? board->CoreBoard() : nullptr;
    if (!b || !square)
        return false;
    const Kit::Item& core = b->ItemAt(square->cell());
    return core.present && core.destroyNext;
}

void Item::ChangeType(bool /*none*/, bool /*animate*/) {
    if (!board || !square)
        return;
    // Only the current board has a core field to edit; on a waiting one just NextType is cleared.
    if (Kit::Field* f = board->CoreField()) {
        Kit::Item& core = f->board.ItemAt(square->cell());
        if (core.present) {
            core.currentType = NextType;
            core.nextType = ItemsTypes::NONE;
            Show(core);
        }
    }
    NextType = ItemsTypes::NONE;
}

void Item::DestroyItem() {
    // A second call would restart the swell and queue another destruction.
    if (destroying)
        return;
    destroying = true;
    popped = 0;
    // The square may already hold a successor, whose entry must stay.
    if (square && square->item == this)
        square->item = nullptr;
    anim->SetTrigger("disappear");
    Engine::Tween::DelayedCall(sceneObject(), 0.25f, [self = sceneObject()] { Engine::Destroy(self); });
}

void Item::Hide(bool hide) {
    // Remembered because Show sets the candy's visibility again and would otherwise reveal a
    // hidden item.
    hidden = hide;
    candy->SetEnabled(!hide);
}

void Item::GenColor() {
    if (board && square)
        board->GenColor(this);
}

// The way back leads to the current target, so an item caught in mid-move still ends on its
// square. The callback runs at once if there is nothing to animate, otherwise when the way back
// begins.
void Item::DirectionAnimation(std::function<void()> done) {
    if (!square || destroying) {
        if (done)
            done();
        return;
    }
    const Engine::Vector3 home = target;
    const Engine::Vector3 nudge{square->direction.x * 0.18f, square->direction.y * 0.18f, 0};
    MoveTo(home + nudge);
    Engine::Tween::DelayedCall(sceneObject(), 0.2f, [this, home, done = std::move(done)] {
        MoveTo(home);
        if (done)
            done();
    });
}

bool Item::Check(const Item* a, const Item* b) {
    if (!a || !b || !a->square || !b->square || a->board != b->board)
        return false;
    // Counts steps along rows and columns: side neighbours give 1, diagonal ones 2, the same
    // square 0.
    return std::abs(a->square->row - b->square->row) + std::abs(a->square->col - b->square->col) == 1;
}

Engine::Vector3 Item::GetMousePosition() {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam)
        return {};
    Engine::Vector2 p = Engine::Input::mousePosition();
    Engine::Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    return {w.x, w.y, 0};
}

void Item::Show(const Kit::Item& core) {
    // SyncFromCore compares these copies with the core to decide whether the view needs another
    // Show.
    currentType = core.currentType;
    color = core.color;
    timer = core.timer;
    candy->Set(core.currentType, core.color, core.timer);
    const float w = board ? board->squareWidth : 1.0f;
    candy->size = {0.9f * w, 0.9f * w};
    // The touch area fills the square although the picture covers only 0.9 of it, leaving no gaps
    // between neighbours.
    collider->size = {w, w};
    candy->SetEnabled(!hidden);
}

// Can be called in mid-move. The inner point then goes on from where it is, and the picture's
// distance from it becomes the offset that UpdateMotion fades out. At rest the point is taken from
// the transform again.
void Item::MoveTo(Engine::Vector3 localTarget, ItemMotion how) {
    if (!moving)
        linear = transform().localPosition;
    segmentStart = linear;
    segmentOffset = transform().localPosition - linear;
    segmentLength = (localTarget - linear).Magnitude();
    target = localTarget;
    motion = how;
    moving = (target - linear).Magnitude() > 1e-4f;
}

} // namespace Kit::View
