/*
 * Keeps the build list and swaps the active scene for one composed by an entry's factory. A direct
 * load checks its index and then either runs at once or waits in pendingLoads; a background load
 * waits in asyncLoads, and ProcessSceneLoads takes from both. Either way the work ends in DoLoad,
 * which unloads the old scene, runs the factory and then wakes the components that were held back
 * meanwhile. The persistent scene stays outside this swap, so what is moved there outlives it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneHooks.h"

#include <algorithm>
#include <exception>
#include <string>

// The build list and scene loading; object lifetime is in SceneManagerLifetime.cpp, the frame passes in
// SceneManagerFrame.cpp.
namespace Engine {

namespace {
// Managers in creation order, so the back is the newest one alive.
std::vector<SceneManager*>& Live() {
    static std::vector<SceneManager*> live;
    return live;
}
} // namespace

SceneManager::SceneManager(RoutineRunner& routines) : routines(routines) {
    // std::make_unique cannot reach Scene's private constructor; this class can, as a friend.
    active.reset(new Scene(*this, "", -1));
    persistent.reset(new Scene(*this, "DontDestroyOnLoad", -1));
    Live().push_back(this);
}

SceneManager::~SceneManager() {
    inFrame = false;
    // Members are destroyed in reverse order of declaration, so the registry and the queues would
    // go before the scenes. Unloading by hand lets the teardown hooks run while those still exist.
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

// The index is checked before it is queued and the build list only grows, so DoLoad can use it
// later without another check.
bool SceneManager::LoadScene(int buildIndex) {
    if (!CheckIndex(buildIndex))
        return false;
    // The latest load wins: a background load asked for earlier would otherwise replace this scene as soon
    // as it activates (the launch scene's load of the start screen under a script's own scene).
    for (AsyncOperation& queued : asyncLoads)
        queued.Cancel();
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
        // The caller gets an operation that is already completed and never enters the queue.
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

// Needs an index that passed CheckIndex. The old scene is torn down first, so its OnDisable and
// OnDestroy run before the factory creates anything.
void SceneManager::DoLoad(int buildIndex) {
    Unload(*active);
    const BuildEntry& entry = buildList[static_cast<size_t>(buildIndex)];
    active.reset(new Scene(*this, entry.name, buildIndex));
    // While this is above zero, Attached queues new components instead of waking them, and
    // LoadScene queues its request. A factory that throws leaves the scene active with whatever it
    // had created so far, and those components are still woken below.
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
    for (int round = 0; round < SceneHooks::maxRounds && !composed.empty(); ++round) {
        auto batch = std::move(composed);
        composed.clear();
        for (auto& ref : batch) {
            if (Component* c = ref.Get()) {
                // EnsureAwake and Refresh both return early while this mark is set, so it has to
                // be cleared first.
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
    // Walks a copy, last root first, because DestroyNow erases from scene.roots.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        DestroyNow(*it);
    scene.roots.clear();
    if (iterating == 0)
        CompactRegistry();
}

// Climbs to the root and moves the whole tree: for C in A/B/C, it is A that changes scene. Active
// flags stay as they are, so no hooks run.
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
        // Each descendant holds its own scene pointer; one left behind would dangle once the old
        // scene is freed.
        o->owningScene = persistent.get();
        for (auto& child : o->children)
            stack.push_back(child.get());
    }
}

void SceneManager::ProcessSceneLoads() {
    bool wasInFrame = inFrame;
    inFrame = false;
    // Drains in request order, including a load that a factory asks for on the way. Requests for 2
    // and then 3 compose both scenes, and 3 stays active.
    while (!pendingLoads.empty()) {
        int index = pendingLoads.front();
        pendingLoads.pop_front();
        DoLoad(index);
    }
    // One activation per frame, in request order; a held head holds the ones behind it.
    while (!asyncLoads.empty() && asyncLoads.front().state->done)
        asyncLoads.pop_front(); // cancelled
    if (!asyncLoads.empty()) {
        AsyncOperation head = asyncLoads.front();
        // Progress rests at 0.9 while activation is held back. The composing itself happens in one
        // go inside DoLoad.
        if (head.state->progress < 0.9f)
            head.state->progress = 0.9f;
        if (head.state->allowActivation) {
            // Taken off the queue before loading, because a LoadScene call from the new scene
            // cancels whatever is still queued.
            asyncLoads.pop_front();
            DoLoad(head.state->buildIndex);
            head.Complete(false);
        }
    }
    inFrame = wasInFrame;
}

} // namespace Engine
