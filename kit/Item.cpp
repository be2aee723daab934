// Items move toward their square at a fixed speed; a swipe of 0.4 squares in a direction asks the board to
// swap.
#include "kit/Item.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "kit/CandyArt.h"
#include "kit/FieldBoard.h"
#include "kit/Square.h"
#include "kit/core/Field.h"

#include <cmath>

namespace Kit::View {

namespace {
constexpr float kFallSpeed = 11.0f; // world units per second
} // namespace

void Item::Awake() {
    body = sceneObject()->AddComponent<Engine::SpriteRenderer>();
    body->sortingLayerName = "Item";
    body->size = {0.98f, 0.98f};
    auto* markObject = Engine::CreateObject("Mark", sceneObject());
    mark = markObject->AddComponent<Engine::SpriteRenderer>();
    mark->sortingLayerName = "Item";
    mark->sortingOrder = 1;
    collider = sceneObject()->AddComponent<Engine::BoxCollider2D>();
    collider->SetLayer("Item");
    anim = sceneObject()->AddComponent<Engine::Animator>();
    anim->useUnscaledTime = false;
    anim->AddState({.name = "idle"});
    anim->AddState({.name = "disappear",
                    .duration = 0.25f,
                    .scaleFrom = Engine::Vector3::One(),
                    .scaleTo = Engine::Vector3::Zero(),
                    .deactivateAtEnd = true});
    anim->triggers["disappear"] = "disappear";
    anim->defaultState = "idle";
    target = transform().localPosition;
}

void Item::Update() {
    if (moving) {
        Engine::Vector3 pos = transform().localPosition;
        Engine::Vector3 to = target - pos;
        const float step = kFallSpeed * Engine::Time::deltaTime();
        if (to.Magnitude() <= step) {
            transform().localPosition = target;
            moving = false;
        } else {
            transform().localPosition = pos + to.Normalized() * step;
        }
    }
    if (!dragThis || !board)
        return;
    deltaPos = GetMousePosition() - mousePos;
    const float threshold = 0.4f * board->squareWidth;
    if (std::fabs(deltaPos.x) < threshold && std::fabs(deltaPos.y) < threshold)
        return;
    switchDirection = std::fabs(deltaPos.x) >= std::fabs(deltaPos.y)
                          ? Engine::Vector2{deltaPos.x > 0 ? 1.0f : -1.0f, 0}
                          : Engine::Vector2{0, deltaPos.y > 0 ? 1.0f : -1.0f};
    dragThis = false;
    board->TrySwipe(this, switchDirection);
}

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
    if (destroying)
        return;
    destroying = true;
    if (square && square->item == this)
        square->item = nullptr;
    anim->SetTrigger("disappear");
    Engine::Tween::DelayedCall(sceneObject(), 0.25f, [self = sceneObject()] { Engine::Destroy(self); });
}

void Item::Hide(bool hide) {
    hidden = hide;
    body->SetEnabled(!hide);
    mark->SetEnabled(!hide && mark->sprite != nullptr);
}

void Item::GenColor() {
    if (board && square)
        board->GenColor(this);
}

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
    currentType = core.currentType;
    color = core.color;
    timer = core.timer;
    const bool ingredient = core.currentType == ItemsTypes::INGREDIENT;
    const bool multicolor = core.currentType == ItemsTypes::MULTICOLOR;
    body->sprite = CandyArt::CandySprite(ingredient || multicolor ? -1 : core.color);
    body->color = ingredient   ? Engine::Color{0.62f, 0.40f, 0.22f, 1}
                  : multicolor ? Engine::Color{0.18f, 0.14f, 0.22f, 1}
                               : CandyArt::CandyColor(core.color);
    mark->sprite = CandyArt::MarkSprite(core.currentType);
    Engine::Transform& m = mark->sceneObject()->transform;
    m.localRotation = core.currentType == ItemsTypes::VERTICAL_STRIPED ? 90.0f : 0.0f;
    switch (core.currentType) {
    case ItemsTypes::VERTICAL_STRIPED:
    case ItemsTypes::HORIZONTAL_STRIPED:
        mark->size = {0.8f, 0.2f};
        mark->color = {1, 1, 1, 0.9f};
        break;
    case ItemsTypes::PACKAGE:
        mark->size = {0.9f, 0.9f};
        mark->color = {1, 1, 1, 0.95f};
        break;
    case ItemsTypes::MULTICOLOR:
        mark->size = {0.7f, 0.7f};
        mark->color = {1, 0.9f, 0.3f, 1};
        break;
    case ItemsTypes::SPIRAL:
        mark->size = {0.5f, 0.5f};
        mark->color = {1, 1, 1, 0.9f};
        break;
    case ItemsTypes::MARMALADE:
        mark->size = {0.4f, 0.4f};
        mark->color = {1, 0.4f, 0.7f, 1};
        break;
    case ItemsTypes::TimeBomb:
        mark->size = {0.45f, 0.45f};
        mark->color = {0.1f, 0.1f, 0.1f, 0.85f};
        break;
    case ItemsTypes::INGREDIENT:
        mark->size = {0.35f, 0.35f};
        mark->color = {0.95f, 0.85f, 0.6f, 1};
        break;
    default:
        break;
    }
    const float w = board ? board->squareWidth : 1.0f;
    body->size = {0.9f * w, 0.9f * w};
    mark->size = mark->size * w;
    collider->size = {w, w};
    mark->SetEnabled(!hidden && mark->sprite != nullptr);
}

void Item::MoveTo(Engine::Vector3 localTarget) {
    target = localTarget;
    moving = (target - transform().localPosition).Magnitude() > 1e-4f;
}

} // namespace Kit::View
