/*
 * Owns a scene's tree of objects and searches it. The scene holds the roots and each parent holds
 * its children, so the raw pointers handed out are valid only while the object stays in the tree.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"

namespace Engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager(manager), sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() {
    // Cleared while the scene's other members still exist, because component destructors reach the
    // manager through their object's scene.
    roots.clear();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> list;
    list.reserve(roots.size());
    for (auto& root : roots)
        list.push_back(root.get());
    return list;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    // The parent's scene wins, so that a child belongs to the same scene as its parent.
    if (parent && parent->scene() != this)
        return parent->scene()->CreateObject(std::move(name), parent);
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), this));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent = parent;
        raw->hierarchyActive = parent->hierarchyActive;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    return raw;
}

namespace {
// Depth first: an object is tested before its children, and the first match ends the search.
SceneObject* FindIn(SceneObject* object, std::string_view name) {
    if (object->name == name)
        return object;
    for (SceneObject* child : object->Children())
        if (SceneObject* found = FindIn(child, name))
            return found;
    return nullptr;
}
} // namespace

SceneObject* Scene::FindObject(std::string_view name) const {
    for (auto& root : roots)
        if (SceneObject* found = FindIn(root.get(), name))
            return found;
    return nullptr;
}

// For "/A/B" the leading slash is dropped, first is "A", and each root of that name is asked to
// find "B" until one succeeds, so roots sharing a name are all tried.
SceneObject* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots) {
        if (root->name != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace Engine
