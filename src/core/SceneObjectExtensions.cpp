/*
 * Switches a scene object on or off, skipping calls that would change nothing.
 */
#include "src/core/SceneObjectExtensions.h"

#include "engine/scene/SceneObject.h"

void SceneObjectExtensions::ActivateWhenNeeded(Engine::SceneObject* object, bool active) {
    if (object && object->activeSelf() != active)
        object->SetActive(active);
}
