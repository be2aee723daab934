// At scene start, creates the scene objects named by its list from the templates found in content packs; a
// template that is missing, or of a type the game has not registered, is skipped.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tovaro::MyAsstesBundle {

struct TemplatePackId {
    std::string assetName;  // the pack
    std::string objectName; // the template inside it
};

class LoadContentPackTemplates : public Engine::Component {
public:
    std::vector<TemplatePackId> templateIds;
    // Where the copies go; the scene's root when empty.
    Engine::Ref<Engine::SceneObject> parent;

    void Awake() override;
};

} // namespace Tovaro::MyAsstesBundle
