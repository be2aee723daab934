// One loaded scene: its root objects in order, created by the scene's factory or at run time.
#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneManager;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    // -1 for scenes outside the build list (the empty start scene, the persistent scene).
    int buildIndex() const { return index; }
    bool IsLoaded() const { return loaded; }

    std::vector<SceneObject*> GetRootObjects() const;
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // The first object with that name, roots in order and each depth first, inactive ones included.
    SceneObject* FindObject(std::string_view name) const;
    // "Root/Child/Grandchild" from a root object; nullptr when any step is missing.
    SceneObject* FindByPath(std::string_view path) const;

    SceneManager& Manager() const { return manager; }

private:
    friend class SceneManager;
    friend class SceneObject;

    Scene(SceneManager& manager, std::string name, int buildIndex);

    SceneManager& manager;
    std::string sceneName;
    int index;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

} // namespace Engine
