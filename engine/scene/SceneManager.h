// The build list of scenes and the loaded scenes; it also runs the lifecycle hooks of every component.
#pragma once

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RoutineRunner;

class SceneManager {
public:
    // Composes a scene's objects. Awake/OnEnable of what it creates run after it returns, in creation order.
    using SceneFactory = std::function<void(Scene&)>;

    explicit SceneManager(RoutineRunner& routines);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of the running application (the most recently created one still alive).
    static SceneManager* Current();

    // Appends to the build list; returns the build index. A second scene of the same name is refused (-1).
    int AddScene(std::string name, SceneFactory factory);
    int SceneCountInBuildSettings() const { return static_cast<int>(buildList.size()); }
    // -1 when absent.
    int BuildIndexOf(std::string_view name) const;

    // Replace the active scene; objects kept by DontDestroyOnLoad survive. Inside a frame the load happens
    // at the end of that frame, between frames at once. An unknown name or index is logged and gives false.
    // Background loads asked for before it are cancelled: the latest load wins.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    AsyncOperation LoadSceneAsync(std::string_view name);
    AsyncOperation LoadSceneAsync(int buildIndex);
    bool ReloadActiveScene();

    Scene& GetActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }

    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(SceneObject* object);

    RoutineRunner& Routines() { return routines; }
    size_t ComponentCount() const { return behaviours.size() - holes; }

    // Frame phases, called by the application in its documented order.
    void SetInFrame(bool value) { inFrame = value; }
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    struct BuildEntry {
        std::string name;
        SceneFactory factory;
    };

    // Lifecycle plumbing used by SceneObject and Component.
    void Register(Component* component);
    void Unregister(Component* component);
    void EnsureAwake(Component* component);
    void Refresh(Component* component);
    void Propagate(SceneObject* object);
    void Attached(Component* component);
    void EnabledChanged(Component* component);

    int ResolveIndex(std::string_view name) const;
    bool CheckIndex(int buildIndex) const;
    void DoLoad(int buildIndex);
    void Unload(Scene& scene);
    void DestroyNow(SceneObject* object);
    void DestroyNow(Component* component);
    void FlushComposed();
    void CompactRegistry();
    template <class Hook> void ForEachLive(const char* hookName, Hook hook, bool startedOnly);

    RoutineRunner& routines;
    std::vector<BuildEntry> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<Component*> behaviours;
    size_t holes = 0;
    int iterating = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> composed;
    int composing = 0;
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::deque<int> pendingLoads;
    std::deque<AsyncOperation> asyncLoads;
    bool inFrame = false;
};

} // namespace Engine
