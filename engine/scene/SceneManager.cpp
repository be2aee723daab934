#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {
std::vector<SceneManager*>& Live() {
    static std::vector<SceneManager*> live;
    return live;
}

// Hooks that create work for each other (a Start that enables a component that needs a Start...) settle
// within a few rounds; the cap keeps a hook that always adds more from hanging the frame.
constexpr int maxRounds = 64;

std::string OwnerName(const Component* component) {
    return component->sceneObject() ? component->sceneObject()->name : std::string();
}

void ReportHookError(const char* hook, const Component* component) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    Log::Error(std::string("Exception in ") + hook + " of \"" + OwnerName(component) + "\": " + what);
}

template <class F> void Guarded(const char* hook, Component* component, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHookError(hook, component);
    }
}

void CollectPreOrder(SceneObject* object, std::vector<Ref<SceneObject>>& out) {
    out.push_back(object->GetRef());
    for (SceneObject* child : object->Children())
        CollectPreOrder(child, out);
}
} // namespace

SceneManager::SceneManager(RoutineRunner& routines) : routines(routines) {
    active.reset(new Scene(*this, "", -1));
    persistent.reset(new Scene(*this, "DontDestroyOnLoad", -1));
    Live().push_back(this);
}

SceneManager::~SceneManager() {
    inFrame = false;
    Unload(*active);
    Unload(*persistent);
    active.reset();
    persistent.reset();
    std::erase(Live(), this);
}

SceneManager* SceneManager::Current() {
    return Live().empty() ? nullptr : Live().back();
}

int SceneManager::AddScene(std::string name, SceneFactory factory) {
    if (BuildIndexOf(name) >= 0) {
        Log::Error("Scene \"" + name + "\" is already in the build list");
        return -1;
    }
    buildList.push_back({std::move(name), std::move(factory)});
    return static_cast<int>(buildList.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int SceneManager::ResolveIndex(std::string_view name) const {
    int index = BuildIndexOf(name);
    if (index < 0)
        Log::Error("Scene \"" + std::string(name) +
                   "\" couldn't be loaded because it is not in the build list");
    return index;
}

bool SceneManager::CheckIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < SceneCountInBuildSettings())
        return true;
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: the build list has " + std::to_string(buildList.size()) + " scenes");
    return false;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = ResolveIndex(name);
    return index >= 0 && LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!CheckIndex(buildIndex))
        return false;
    // Replacing the scene under running hooks would free the objects they are running on.
    if (inFrame || composing > 0 || iterating > 0 || routines.IsResuming())
        pendingLoads.push_back(buildIndex);
    else
        DoLoad(buildIndex);
    return true;
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    int index = ResolveIndex(name);
    if (index < 0) {
        AsyncOperation failed;
        failed.Complete(true);
        return failed;
    }
    return LoadSceneAsync(index);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    AsyncOperation operation;
    if (!CheckIndex(buildIndex)) {
        operation.Complete(true);
        return operation;
    }
    operation.state->buildIndex = buildIndex;
    asyncLoads.push_back(operation);
    return operation;
}

bool SceneManager::ReloadActiveScene() {
    int index = active->buildIndex();
    if (index < 0) {
        Log::Error("The active scene is not in the build list and cannot be reloaded");
        return false;
    }
    return LoadScene(index);
}

void SceneManager::DoLoad(int buildIndex) {
    Unload(*active);
    const BuildEntry& entry = buildList[static_cast<size_t>(buildIndex)];
    active.reset(new Scene(*this, entry.name, buildIndex));
    ++composing;
    try {
        if (entry.factory)
            entry.factory(*active);
    } catch (const std::exception& e) {
        Log::Error("Scene \"" + entry.name + "\" failed while being composed: " + e.what());
    } catch (...) {
        Log::Error("Scene \"" + entry.name + "\" failed while being composed");
    }
    --composing;
    if (composing == 0)
        FlushComposed();
}

void SceneManager::FlushComposed() {
    for (int round = 0; round < maxRounds && !composed.empty(); ++round) {
        auto batch = std::move(composed);
        composed.clear();
        for (auto& ref : batch) {
            if (Component* c = ref.Get()) {
                c->composePending = false;
                EnsureAwake(c);
                Refresh(c);
            }
        }
    }
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded = false;
    std::vector<SceneObject*> roots = scene.GetRootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        DestroyNow(*it);
    scene.roots.clear();
    if (iterating == 0)
        CompactRegistry();
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    SceneObject* root = object;
    while (root->parent)
        root = root->parent;
    Scene* from = root->owningScene;
    if (from == persistent.get() || root->destroying)
        return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots.end())
        return;
    persistent->roots.push_back(std::move(*it));
    from->roots.erase(it);
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->owningScene = persistent.get();
        for (auto& child : o->children)
            stack.push_back(child.get());
    }
}

void SceneManager::Destroy(SceneObject* object) {
    if (!object || object->destroyPending || object->destroying)
        return;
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
                if (c->awoken && !c->destroyCalled) {
                    c->destroyCalled = true;
                    Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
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
    if (!alive)
        return;
    routines.StopAllOwnedBy(component);
    if (component->awoken && !component->destroyCalled) {
        component->destroyCalled = true;
        Guarded("OnDestroy", component, [&] { component->OnDestroy(); });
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
    component->slot = static_cast<int>(behaviours.size());
    behaviours.push_back(component);
}

void SceneManager::Unregister(Component* component) {
    if (component->slot >= 0 && static_cast<size_t>(component->slot) < behaviours.size() &&
        behaviours[static_cast<size_t>(component->slot)] == component) {
        behaviours[static_cast<size_t>(component->slot)] = nullptr;
        ++holes;
    }
    component->slot = -1;
}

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

void SceneManager::EnsureAwake(Component* component) {
    if (component->awoken || component->composePending || component->destroying)
        return;
    SceneObject* owner = component->owner;
    if (!owner || !owner->hierarchyActive || owner->destroying)
        return;
    component->awoken = true;
    Guarded("Awake", component, [&] { component->Awake(); });
}

void SceneManager::Refresh(Component* component) {
    if (component->composePending)
        return;
    SceneObject* owner = component->owner;
    bool shouldLive = component->awoken && component->enabledSelf && !component->destroying && owner &&
                      owner->hierarchyActive && !owner->destroying;
    if (shouldLive == component->live)
        return;
    component->live = shouldLive;
    if (shouldLive) {
        Guarded("OnEnable", component, [&] { component->OnEnable(); });
        if (!component->started)
            pendingStart.push_back(component->GetRef());
    } else {
        Guarded("OnDisable", component, [&] { component->OnDisable(); });
    }
}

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
        if (aliveChild && child->parent == object)
            Propagate(child);
    }
}

template <class Hook> void SceneManager::ForEachLive(const char* hookName, Hook hook, bool startedOnly) {
    ++iterating;
    // Components added during the pass wait for the next one.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours[i];
        if (!c || !c->live || (startedOnly && !c->started))
            continue;
        try {
            hook(c);
        } catch (...) {
            ReportHookError(hookName, c);
        }
    }
    --iterating;
}

void SceneManager::RunStarts() {
    ++iterating;
    for (int round = 0; round < maxRounds && !pendingStart.empty(); ++round) {
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || !c->live || c->started)
                continue;
            c->started = true;
            Guarded("Start", c, [&] { c->Start(); });
        }
    }
    --iterating;
}

void SceneManager::RunFixedUpdate() {
    ForEachLive(
        "FixedUpdate", [](Component* c) { c->FixedUpdate(); }, true);
}

void SceneManager::RunUpdate() {
    ForEachLive(
        "Update", [](Component* c) { c->Update(); }, true);
}

void SceneManager::RunLateUpdate() {
    ForEachLive(
        "LateUpdate", [](Component* c) { c->LateUpdate(); }, true);
}

void SceneManager::BroadcastPause(bool paused) {
    ForEachLive(
        "OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); }, false);
}

void SceneManager::BroadcastFocus(bool focused) {
    ForEachLive(
        "OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); }, false);
}

void SceneManager::ProcessDestroyQueue() {
    for (int round = 0; round < maxRounds && (!destroyObjects.empty() || !destroyComponents.empty());
         ++round) {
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

void SceneManager::ProcessSceneLoads() {
    bool wasInFrame = inFrame;
    inFrame = false;
    while (!pendingLoads.empty()) {
        int index = pendingLoads.front();
        pendingLoads.pop_front();
        DoLoad(index);
    }
    // One activation per frame, in request order; a held head holds the ones behind it.
    if (!asyncLoads.empty()) {
        AsyncOperation head = asyncLoads.front();
        if (head.state->progress < 0.9f)
            head.state->progress = 0.9f;
        if (head.state->allowActivation) {
            asyncLoads.pop_front();
            DoLoad(head.state->buildIndex);
            head.Complete(false);
        }
    }
    inFrame = wasInFrame;
}

} // namespace Engine
