// Square views read their kind from the core board; they never decide a rule.
#include "kit/Square.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "kit/CandyArt.h"
#include "kit/FieldBoard.h"

namespace Kit::View {

bool Square::IsNone() const {
    const Kit::Board* b = field ? field->CoreBoard() : nullptr;
    return !b || !b->Inside(row, col) || b->SquareAt(cell()).IsNone();
}

bool Square::CanGoOut() const {
    const Kit::Board* b = field ? field->CoreBoard() : nullptr;
    return b && b->Inside(row, col) && b->SquareAt(cell()).HoldsItems();
}

void Square::Refresh(const Kit::Square& core) {
    if (core.IsSolid()) {
        if (!block) {
            auto* o = Engine::CreateObject("Block", sceneObject());
            block = o->AddComponent<Engine::SpriteRenderer>();
            block->sprite = CandyArt::BlockSprite();
            block->sortingLayerName = "Item";
            block->size = {1.1f, 1.1f};
        }
        const float shade = core.type == SquareTypes::UNDESTROYABLE ? 0.35f : 0.72f - 0.12f * core.hits;
        block->color = core.type == SquareTypes::THRIVING
                           ? Engine::Color{0.45f, 0.72f, 0.35f, 1}
                           : Engine::Color{shade + 0.1f, shade, shade - 0.1f, 1};
        block->sceneObject()->SetActive(true);
    } else if (block) {
        block->sceneObject()->SetActive(false);
    }
}

} // namespace Kit::View
