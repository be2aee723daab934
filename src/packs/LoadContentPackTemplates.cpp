/*
 * Builds scene objects from pack templates when the component awakes. Each entry is loaded through
 * ContentPackManager and handed to the shared TemplateRegistry, and a failing entry does not stop
 * those after it.
 */
#include "src/packs/LoadContentPackTemplates.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "src/packs/ContentPackManager.h"
#include "src/packs/TemplateRegistry.h"

namespace Tovaro::MyAsstesBundle {

void LoadContentPackTemplates::Awake() {
    for (const TemplatePackId& id : templateIds) {
        auto object = ContentPackManager::LoadAsset<ObjectTemplate>(id.assetName, id.objectName);
        // A missing pack or template is passed over without a warning from here.
        if (!object)
            continue;
        auto created = TemplateRegistry::Shared().Create(*object.Get(), parent.Get(), id.objectName);
        if (!created)
            Engine::Log::Warning("The template " + id.objectName + " of the pack " + id.assetName +
                                 " is skipped: " + created.ErrorText());
    }
}

} // namespace Tovaro::MyAsstesBundle
