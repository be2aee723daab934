/*
 * Connects a component to its scene's manager and routine runner, both reached through the owning
 * object.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

Component::~Component() {
    // Stopping the routines here keeps them from resuming on a destroyed component. One without an
    // owner has no manager to leave.
    if (owner) {
        SceneManager& manager = owner->scene()->Manager();
        manager.Routines().StopAllOwnedBy(this);
        manager.Unregister(this);
    }
}

Transform& Component::transform() const {
    return owner->transform;
}

void Component::SetEnabled(bool value) {
    if (enabledSelf == value)
        return;
    enabledSelf = value;
    if (owner)
        owner->scene()->Manager().EnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object's activity, not the component's enabled flag, so a disabled component on an
    // active object can still start routines.
    if (!owner || !owner->activeInHierarchy() || destroying) {
        Log::Error("Routine couldn't be started because the object \"" +
                   (owner ? owner->name : std::string()) + "\" is inactive");
        return {};
    }
    return owner->scene()->Manager().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (owner)
        owner->scene()->Manager().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner)
        owner->scene()->Manager().Routines().StopAllOwnedBy(this);
}

} // namespace Engine
