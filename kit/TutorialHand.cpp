// The move shown is the core's first possible move, so the hand never points at a swipe the rules refuse.
#include "kit/TutorialHand.h"

#include "engine/render/Procedural.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "kit/FieldBoard.h"
#include "kit/Item.h"
#include "kit/LevelController.h"
#include "kit/Square.h"
#include "kit/core/Rules.h"

#include <cmath>

namespace Kit::View {

// Slides a hand sprite between the two candies of one possible move while the level controller
// reports a tutorial. Update compares that state with showing on each frame and calls Show or Hide
// when they differ; Show picks and marks the pair, Hide unmarks it. Awake has to run first, as
// both use its sprite.
void TutorialHand::Awake() {
    hand = sceneObject()->AddComponent<Engine::SpriteRenderer>();
    hand->sprite = Engine::Procedural::Circle(64);
    hand->color = {1, 1, 1, 0.85f};
    hand->size = {0.55f, 0.55f};
    hand->sortingLayerName = "Effect";
    hand->SetEnabled(false);
}

void TutorialHand::Update() {
    LevelController* c = LevelController::Current();
    const bool tutorial = c && c->InTutorial();
    if (tutorial && !showing) {
        // With no board or no possible move, showing stays false and the next frame tries again.
        if (FieldBoard* board = currentBoard ? currentBoard() : nullptr)
            Show(*board);
    } else if (!tutorial && showing) {
        Hide();
    }
    if (!showing || !from || !to)
        return;
    // Slides from the first candy to the second and starts again.
    phase = std::fmod(phase + Engine::Time::deltaTime() / 1.2f, 1.0f);
    const Engine::Vector3 a = from->transform().Position();
    const Engine::Vector3 b = to->transform().Position();
    transform().SetPosition(a + (b - a) * phase + Engine::Vector3{0.2f, -0.25f, 0});
}

void TutorialHand::Show(FieldBoard& board) {
    const Kit::Board* core = board.CoreBoard();
    const auto move = core ? Rules::FindPossibleMove(*core) : std::nullopt;
    if (!move)
        return;
    Square* a = board.GetSquare(ColOf(move->a), RowOf(move->a), true);
    Square* b = board.GetSquare(ColOf(move->b), RowOf(move->b), true);
    // The checks come before the flags, so a failed lookup never leaves one candy marked alone.
    if (!a || !b || !a->item || !b->item)
        return;
    a->item->tutorialUsableItem = true;
    b->item->tutorialUsableItem = true;
    from = a->item;
    to = b->item;
    phase = 0;
    showing = true;
    hand->SetEnabled(true);
}

void TutorialHand::Hide() {
    showing = false;
    hand->SetEnabled(false);
    // Each end is tested separately, so one missing candy does not keep the other marked.
    if (from)
        from->tutorialUsableItem = false;
    if (to)
        to->tutorialUsableItem = false;
}

} // namespace Kit::View
