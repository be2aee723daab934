// A behaviour on a scene object, called by the engine through the lifecycle hooks it overrides.
//
// Lifecycle (see engine/app/Application.h for where each falls in a frame):
// - Awake: once, when the component first finds its object active in the hierarchy (at AddComponent on an
//   active object; on the first activation otherwise; after the whole scene is composed during a load).
// - OnEnable / OnDisable: on every change of "enabled and active in the hierarchy", Awake first.
// - Start: once, in the next frame's start phase, before the component's first FixedUpdate/Update.
// - Update, LateUpdate, FixedUpdate: while enabled and active, after Start.
// - OnDestroy: at the end of the frame of Destroy (after OnDisable), only if Awake ran.
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: forwarded to enabled components of active
//   objects.
// Deactivating the object (not disabling the component) stops the routines started on the component.
// An exception thrown by a hook is logged as an error and does not stop the frame.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SceneObject;
class SceneManager;
struct Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Once, when the app ends in order (its window closed, a termination request), before any teardown.
    virtual void OnApplicationQuit() {}

    SceneObject* sceneObject() const { return owner; }
    Transform& transform() const;
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and past Awake.
    bool isActiveAndEnabled() const { return live; }

    template <class T> T* GetComponent() const;

    // Refused with a logged error while the object is inactive (the routine would never run).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    Ref<Component> GetRef() { return Ref<Component>(this); }

private:
    friend class SceneObject;
    friend class SceneManager;

    SceneObject* owner = nullptr;
    int slot = -1;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;
    bool composePending = false;
    bool destroyPending = false;
    bool destroying = false;
    bool destroyCalled = false;
};

} // namespace Engine

#include "engine/scene/SceneObject.h"
