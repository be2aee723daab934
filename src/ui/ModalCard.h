// The blocking card that the shell's own panels (no connection, damaged preferences) are built on: a
// stretched canvas of their own at a sorting order, a dim that takes every press, and a rounded card in the
// middle.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::Networking {

struct ModalCard {
    Engine::SceneObject* root = nullptr; // null when the parent could not take a child
    Engine::SceneObject* card = nullptr;
};

ModalCard BuildModalCard(Engine::SceneObject* parent, const char* name, int sortingOrder, float dimAlpha,
                         Engine::Vector2 cardSize, Engine::Color cardColor);

} // namespace Tovaro::Networking
