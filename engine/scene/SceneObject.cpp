/*
 * Holds the tree together: a parent or a scene's root list owns each attached object, and an
 * object owns its components. Edits to the tree are made here and then reported to the scene
 * manager, which runs the hooks they cause: SetActive and SetParent end in Propagate, and Attach
 * ends in Attached. The free functions at the end find the manager through the object's own scene;
 * only CreateObject without a parent falls back on the current manager.
 */
#include "engine/scene/SceneObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {

namespace {
// A parent scaled to zero has no inverse, so the local scale becomes 0 instead of infinity: 6 by 2
// gives 3, 6 by 0 gives 0.
float SafeDivide(float value, float by) {
    return by != 0 ? value / by : 0;
}
} // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), owningScene(scene) {
    transform.owner = this;
}

SceneObject::~SceneObject() {
    // Children first, then components, so that no component outlives the object it reads.
    children.clear();
    components.clear();
}

void SceneObject::SetActive(bool value) {
    if (selfActive == value)
        return;
    selfActive = value;
    // The hooks run before SetActive returns. Under an inactive parent only the flag changes, as
    // the object stays inactive in the hierarchy.
    owningScene->Manager().Propagate(this);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent)
        return;
    // Climbs from the new parent towards its root; meeting this object on the way means a cycle.
    // With B under A, A.SetParent(B) visits B, then A, and is refused.
    for (SceneObject* o = newParent; o; o = o->parent) {
        if (o == this) {
            Log::Error("Cannot make \"" + name + "\" a child of itself or of its own descendant \"" +
                       newParent->name + "\"");
            return;
        }
    }
    if (newParent && (newParent->destroying || destroying))
        return;

    // Read before the move, because afterwards these would be computed through the new parent.
    Vector3 worldPosition = transform.Position();
    float worldRotation = transform.Rotation();
    Vector3 worldScale = transform.LossyScale();

    std::vector<std::unique_ptr<SceneObject>>& from = parent ? parent->children : owningScene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end())
        return;
    // Holds ownership while the object is in neither list; erasing the entry without this would
    // free it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* targetScene = newParent ? newParent->owningScene : owningScene;
    parent = newParent;
    if (newParent)
        newParent->children.push_back(std::move(self));
    else
        targetScene->roots.push_back(std::move(self));
    // The descendants move along, so their scene pointers must change as well.
    if (targetScene != owningScene) {
        std::vector<SceneObject*> stack{this};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->owningScene = targetScene;
            for (auto& child : o->children)
                stack.push_back(child.get());
        }
    }

    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        float parentRotation = newParent ? newParent->transform.Rotation() : 0;
        // Local values are the world values with the new parent's taken out: a world rotation of
        // 90 under a parent at 30 becomes 60.
        transform.localRotation = worldRotation - parentRotation;
        Vector3 parentScale = newParent ? newParent->transform.LossyScale() : Vector3::One();
        transform.localScale = {SafeDivide(worldScale.x, parentScale.x),
                                SafeDivide(worldScale.y, parentScale.y),
                                SafeDivide(worldScale.z, parentScale.z)};
    }
    // Comes last, so hooks see the final parent, scene and transform. It does nothing if the new
    // parent leaves the object's activity unchanged.
    owningScene->Manager().Propagate(this);
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> list;
    list.reserve(children.size());
    for (auto& child : children)
        list.push_back(child.get());
    return list;
}

// Takes one step of the path per turn: "a/b" looks for "a" here, then for "b" below it. The first
// child with a matching name is followed with no return to a later namesake, so "a/b" fails if
// only the second "a" has a "b".
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Leading, trailing and doubled slashes are skipped, so "/a//b/" finds the same object as
        // "a/b".
        if (step.empty())
            continue;
        const SceneObject* next = nullptr;
        for (auto& child : at->children) {
            if (child->name == step) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    // A path without any real step, such as "" or "/", never leaves this object and gives nullptr.
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> list;
    list.reserve(components.size());
    for (auto& component : components)
        list.push_back(component.get());
    return list;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and the list entry must be in place before Attached, which may run Awake at once;
    // EnsureAwake also refuses a component without an owner.
    raw->owner = this;
    components.push_back(std::move(component));
    owningScene->Manager().Attached(raw);
}

void Destroy(SceneObject* object) {
    if (object)
        object->scene()->Manager().Destroy(object);
}

void Destroy(Component* component) {
    // A component not attached to an object has no manager to reach, so the call does nothing.
    if (component && component->sceneObject())
        component->sceneObject()->scene()->Manager().Destroy(component);
}

void DestroyImmediate(SceneObject* object) {
    if (object)
        object->scene()->Manager().DestroyImmediate(object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object)
        object->scene()->Manager().DontDestroyOnLoad(object);
}

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    // With a parent, its scene decides where the object goes, which need not be the active one.
    if (parent)
        return parent->scene()->CreateObject(std::move(name), parent);
    SceneManager* manager = SceneManager::Current();
    if (!manager) {
        Log::Error("Cannot create \"" + name + "\": no scene manager is running");
        return nullptr;
    }
    return manager->GetActiveScene().CreateObject(std::move(name));
}

} // namespace Engine
