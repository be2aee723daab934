// Square and item queries on the board in play.
#include "src/play/LevelManager.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Animator.h"
#include "kit/AI.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/Square.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Game.h"
#include "kit/core/GreedyBot.h"
#include "kit/core/LoadingManager.h"
#include "kit/core/Rules.h"
#include "src/play/GameEvent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace Tovaro {

using Kit::View::CrosssceneData;
using Kit::View::FieldBoard;
using Kit::View::Item;
using Kit::View::MenuReference;
using Kit::View::Square;
using Tools::GameEvent;
using Tools::GameEventType;

Square* LevelManager::GetSquare(int col, int row, bool safe) const {
    FieldBoard* b = field();
    return b ? b->GetSquare(col, row, safe) : nullptr;
}

std::vector<Square*> LevelManager::GetRowSquare(int row) const {
    std::vector<Square*> out;
    if (FieldBoard* b = field())
        for (int col = 0; col < b->fieldData->maxCols; ++col)
            if (Square* s = b->GetSquare(col, row, true); s && !s->IsNone())
                out.push_back(s);
    return out;
}

std::vector<Square*> LevelManager::GetColumnSquare(int col) const {
    std::vector<Square*> out;
    if (FieldBoard* b = field())
        for (int row = 0; row < b->fieldData->maxRows; ++row)
            if (Square* s = b->GetSquare(col, row, true); s && !s->IsNone())
                out.push_back(s);
    return out;
}

std::vector<Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> out;
    if (FieldBoard* b = field())
        for (int col = 0; col < b->fieldData->maxCols; ++col)
            if (Square* s = b->GetSquare(col, row, true); s && s->item)
                out.push_back(s->item);
    return out;
}

std::vector<Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> out;
    if (FieldBoard* b = field())
        for (int row = 0; row < b->fieldData->maxRows; ++row)
            if (Square* s = b->GetSquare(col, row, true); s && s->item)
                out.push_back(s->item);
    return out;
}

std::vector<Square*> LevelManager::GetSquaresAroundSquare(const Square* square) const {
    std::vector<Square*> out;
    FieldBoard* b = field();
    if (!b || !square)
        return out;
    for (int row = square->row - 1; row <= square->row + 1; ++row)
        for (int col = square->col - 1; col <= square->col + 1; ++col)
            out.push_back(b->GetSquare(col, row, true));
    return out;
}

std::vector<Item*> LevelManager::GetItemsAround8(const Square* square) const {
    std::vector<Item*> out;
    FieldBoard* b = field();
    if (!b || !square)
        return out;
    const Engine::Vector2 centre = square->transform().Position().ToVector2();
    const int mask = Engine::LayerMask::GetMask({"Item"});
    for (int row = square->row - 1; row <= square->row + 1; ++row)
        for (int col = square->col - 1; col <= square->col + 1; ++col) {
            Square* s = b->GetSquare(col, row, true);
            if (!s)
                continue;
            const Engine::Vector3 there = s->transform().Position();
            std::array<Engine::RaycastHit2D, 3> hits{};
            const int n = Engine::Physics2D::LinecastNonAlloc(centre, there.ToVector2(), hits, mask);
            Item* nearest = nullptr;
            float best = 0;
            for (int i = 0; i < n; ++i) {
                Engine::Collider2D* c = hits[static_cast<std::size_t>(i)].collider;
                Item* it = c ? c->GetComponent<Item>() : nullptr;
                if (!it)
                    continue;
                const float d = Engine::Vector3::Distance(it->transform().Position(), there);
                if (!nearest || d < best) {
                    nearest = it;
                    best = d;
                }
            }
            if (nearest)
                out.push_back(nearest);
        }
    return out;
}

std::vector<Item*> LevelManager::GetItemsAround9(const Square* square) const {
    std::vector<Item*> out = GetItemsAround8(square);
    if (square && square->item)
        out.push_back(square->item);
    return out;
}

} // namespace Tovaro
