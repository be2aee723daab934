// A node of the scene tree: a name, an active flag, a transform, children and components.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class SceneManager;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    std::string name;
    Transform transform;

    void SetActive(bool value);
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }

    SceneObject* GetParent() const { return parent; }
    // Refuses (with a logged error) to make an object its own ancestor. worldPositionStays keeps the world
    // position, rotation and scale; otherwise the local values are kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // A snapshot, safe to iterate while the tree changes.
    std::vector<SceneObject*> Children() const;
    size_t ChildCount() const { return children.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    // "a/b/c" through children by name, inactive ones included; nullptr when any step is missing.
    SceneObject* Find(std::string_view path) const;

    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then descendants depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    std::vector<Component*> Components() const;

    Scene* scene() const { return owningScene; }
    Ref<SceneObject> GetRef() { return Ref<SceneObject>(this); }
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);

    SceneObject* parent = nullptr;
    Scene* owningScene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool selfActive = true;
    bool hierarchyActive = true;
    bool destroyPending = false;
    bool destroying = false;
};

// Destruction happens at the end of the current frame (or of the next frame when called between frames):
// OnDisable, then OnDestroy, then the object and its children are freed and their Refs read empty.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// At once: for tests and tools, never from inside a hook of the object itself.
void DestroyImmediate(SceneObject* object);
// Keeps the object's root alive across scene loads (it moves to the persistent scene).
void DontDestroyOnLoad(SceneObject* object);
// A new active object in the parent's scene, or at the root of the active scene; nullptr (logged) without
// a running scene manager.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

template <class T> T* SceneObject::GetComponent() const {
    for (auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    return found;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive)
        return nullptr;
    if (auto* own = GetComponent<T>())
        return own;
    for (auto& child : children)
        if (auto* match = child->GetComponentInChildren<T>(includeInactive))
            return match;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !hierarchyActive)
        return found;
    for (auto* match : GetComponents<T>())
        found.push_back(match);
    for (auto& child : children)
        for (auto* match : child->GetComponentsInChildren<T>(includeInactive))
            found.push_back(match);
    return found;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (auto* match = o->GetComponent<T>())
            return match;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

} // namespace Engine
