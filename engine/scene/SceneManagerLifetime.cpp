/*
 * Decides when components wake, go live and die, and keeps the registry that the frame passes
 * walk. Changes of activity come in through Attached, EnabledChanged and Propagate, which lead to
 * EnsureAwake for the one-time Awake and to Refresh for OnEnable and OnDisable. Destroy only marks
 * and queues; ProcessDestroyQueue later hands the entries to DestroyNow, which DestroyImmediate
 * calls directly. Hooks can change the tree under the code that runs them, so Refs are used to
 * notice what has been freed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneHooks.h"

#include <algorithm>

// Object and component lifetime: Awake, OnEnable and OnDisable as objects activate, and destruction, at
// once or deferred to the end of the frame.
namespace Engine {

namespace {
// Parent before child, each held as a Ref so that a later pass can tell which objects a hook has
// freed.
void CollectPreOrder(SceneObject* object, std::vector<Ref<SceneObject>>& out) {
    out.push_back(object->GetRef());
    for (SceneObject* child : object->Children())
        CollectPreOrder(child, out);
}
} // namespace

void SceneManager::Destroy(SceneObject* object) {
    if (!object || object->destroyPending || object->destroying)
        return;
    // Marks the object so that a second call queues nothing; it stays active and keeps receiving
    // hooks until the queue is processed.
    object->destroyPending = true;
    destroyObjects.push_back(object->GetRef());
}

void SceneManager::Destroy(Component* component) {
    if (!component || component->destroyPending || component->destroying)
        return;
    component->destroyPending = true;
    destroyComponents.push_back(component->GetRef());
}

void SceneManager::DestroyImmediate(SceneObject* object) {
    if (object)
        DestroyNow(object);
    if (iterating == 0)
        CompactRegistry();
}

void SceneManager::DestroyImmediate(Component* component) {
    if (component)
        DestroyNow(component);
}

void SceneManager::DestroyNow(SceneObject* object) {
    if (object->destroying)
        return;
    std::vector<Ref<SceneObject>> subtree;
    CollectPreOrder(object, subtree);
    // The whole subtree is marked before any hook runs. Refresh then sees dying owners, a nested
    // DestroyNow returns at once, and SetParent refuses to hang new children here.
    for (auto& ref : subtree)
        ref->destroying = true;
    // OnDisable of everything first, then OnDestroy, both parent before child: a child's OnDestroy may
    // still read its parent.
    for (auto& ref : subtree) {
        if (SceneObject* o = ref.Get()) {
            for (Component* c : o->Components()) {
                Ref<Component> alive(c);
                c->destroying = true;
                Refresh(c);
                if (alive)
                    routines.StopAllOwnedBy(c);
            }
        }
    }
    for (auto& ref : subtree) {
        if (SceneObject* o = ref.Get()) {
            for (Component* c : o->Components()) {
                // A component that never woke gets no OnDestroy, and destroyCalled keeps it to one
                // call.
                if (c->awoken && !c->destroyCalled) {
                    c->destroyCalled = true;
                    SceneHooks::Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
                }
            }
        }
    }
    SceneObject* target = subtree.front().Get();
    if (!target)
        return;
    auto& siblings = target->parent ? target->parent->children : target->owningScene->roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == target; });
    if (it != siblings.end()) {
        // Taken out of the list before it is freed, so destructors run when the sibling list no
        // longer holds it. Freeing the top object frees the rest of the subtree with it.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        siblings.erase(it);
        doomed.reset();
    }
}

void SceneManager::DestroyNow(Component* component) {
    if (component->destroying)
        return;
    Ref<Component> alive(component);
    component->destroying = true;
    Refresh(component);
    // OnDisable may have led to the component being freed, for instance along with its object, so
    // nothing of it is read until this check passes.
    if (!alive)
        return;
    routines.StopAllOwnedBy(component);
    if (component->awoken && !component->destroyCalled) {
        component->destroyCalled = true;
        SceneHooks::Guarded("OnDestroy", component, [&] { component->OnDestroy(); });
    }
    if (!alive)
        return;
    SceneObject* owner = component->owner;
    auto& list = owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
    }
}

void SceneManager::Register(Component* component) {
    // The slot is the component's index in behaviours, which lets Unregister find it without a
    // search.
    component->slot = static_cast<int>(behaviours.size());
    behaviours.push_back(component);
}

// Leaves a null in place of the component instead of closing the gap, so a pass in progress keeps
// its indexes. With A, B and C in slots 0 to 2, removing B leaves A, null, C and a ComponentCount
// of 3 - 1 = 2.
void SceneManager::Unregister(Component* component) {
    if (component->slot >= 0 && static_cast<size_t>(component->slot) < behaviours.size() &&
        behaviours[static_cast<size_t>(component->slot)] == component) {
        behaviours[static_cast<size_t>(component->slot)] = nullptr;
        ++holes;
    }
    component->slot = -1;
}

// Call it only while iterating is 0: it moves components to lower slots, and a running pass would
// skip some and read past the new end. A, null, C becomes A, C, and C's slot goes from 2 to 1.
void SceneManager::CompactRegistry() {
    if (holes == 0)
        return;
    std::erase(behaviours, nullptr);
    for (size_t i = 0; i < behaviours.size(); ++i)
        behaviours[i]->slot = static_cast<int>(i);
    holes = 0;
}

void SceneManager::Attached(Component* component) {
    Register(component);
    // A factory can finish wiring its objects before any Awake sees them. Outside composing, Awake
    // and OnEnable run before AddComponent returns.
    if (composing > 0) {
        component->composePending = true;
        composed.push_back(component->GetRef());
        return;
    }
    Ref<Component> alive(component);
    EnsureAwake(component);
    if (alive)
        Refresh(component);
}

void SceneManager::EnabledChanged(Component* component) {
    EnsureAwake(component);
    Refresh(component);
}

// Does not look at enabledSelf: a disabled component on an active object still gets Awake, though
// not OnEnable.
void SceneManager::EnsureAwake(Component* component) {
    if (component->awoken || component->composePending || component->destroying)
        return;
    SceneObject* owner = component->owner;
    if (!owner || !owner->hierarchyActive || owner->destroying)
        return;
    // Set first, so an Awake that throws or leads back here does not run twice.
    component->awoken = true;
    SceneHooks::Guarded("Awake", component, [&] { component->Awake(); });
}

// Works out whether the component should be live and calls a hook only when that differs from the
// current state, so repeated calls are harmless.
void SceneManager::Refresh(Component* component) {
    if (component->composePending)
        return;
    SceneObject* owner = component->owner;
    bool shouldLive = component->awoken && component->enabledSelf && !component->destroying && owner &&
                      owner->hierarchyActive && !owner->destroying;
    if (shouldLive == component->live)
        return;
    // Changed before the hook, so a nested Refresh from OnEnable or OnDisable compares against the
    // new state.
    component->live = shouldLive;
    if (shouldLive) {
        SceneHooks::Guarded("OnEnable", component, [&] { component->OnEnable(); });
        if (!component->started)
            pendingStart.push_back(component->GetRef());
    } else {
        SceneHooks::Guarded("OnDisable", component, [&] { component->OnDisable(); });
    }
}

// Recomputes hierarchyActive and goes down only if it changed. Switching a parent off leaves a
// child's selfActive true, so switching it on again restores the child; a child that is itself off
// stops the descent.
void SceneManager::Propagate(SceneObject* object) {
    bool parentActive = object->parent ? object->parent->hierarchyActive : true;
    bool now = object->selfActive && parentActive;
    if (now == object->hierarchyActive)
        return;
    object->hierarchyActive = now;
    Ref<SceneObject> self(object);
    for (Component* c : object->Components()) {
        Ref<Component> alive(c);
        if (now) {
            EnsureAwake(c);
            if (alive)
                Refresh(c);
        } else {
            Refresh(c);
            // Deactivating an object also stops its components' routines, which Refresh alone does
            // not do.
            if (alive)
                routines.StopAllOwnedBy(c);
        }
        if (!self)
            return;
    }
    for (SceneObject* child : object->Children()) {
        Ref<SceneObject> aliveChild(child);
        if (!self)
            return;
        // A hook may have moved the child elsewhere; SetParent has then already propagated to it
        // from its new parent.
        if (aliveChild && child->parent == object)
            Propagate(child);
    }
}

// Hooks that queue more destruction are served in a further round. Whatever remains after
// maxRounds stays queued for the next call, and entries already freed read as empty Refs.
void SceneManager::ProcessDestroyQueue() {
    for (int round = 0;
         round < SceneHooks::maxRounds && (!destroyObjects.empty() || !destroyComponents.empty()); ++round) {
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyNow(c);
        auto objects = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get())
                DestroyNow(o);
    }
    if (iterating == 0)
        CompactRegistry();
}

} // namespace Engine
