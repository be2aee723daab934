/*
 * Shows an update panel in the active scene and reports how it ended. The constructor builds the
 * panel, the Cancel button sets a flag and destroys it, and Outcome combines that flag with the
 * panel reference. The caller polls Outcome; nothing is called back.
 */
#include "sdk/updates/AppUpdateFlow.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Sdk::Updates {

namespace {

// Above every panel of the game: the flow owns the screen while it runs.
constexpr int kSortingOrder = 30000;

// "Get {0}" with "1.2" becomes "Get 1.2". The search resumes after the inserted version, so a
// version that itself contained "{0}" would not be replaced again without end.
std::string WithVersion(std::string text, const std::string& version) {
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + version.size()))
        text.replace(at, 3, version);
    return text;
}

} // namespace

AppUpdateFlow::AppUpdateFlow(const AppUpdateInfo& info, const UpdatePanelTexts& texts) {
    auto* scenes = Engine::SceneManager::Current();
    // Without a scene manager no panel is set, and Outcome reports Closed.
    if (!scenes)
        return;
    using Engine::UiFactory;
    Engine::Canvas* canvas = UiFactory::CreateCanvas(scenes->GetActiveScene(), kPanelName);
    canvas->sortingOrder = kSortingOrder;
    Engine::SceneObject* root = canvas->sceneObject();
    // The background takes every press, so nothing under the panel can be reached.
    UiFactory::CreatePanel(root, "Background", Engine::Color{0.96f, 0.96f, 0.97f, 1}, 0);
    Engine::Text* title =
        UiFactory::CreateText(root, "Title", texts.title, 44, Engine::Color{0.13f, 0.13f, 0.16f, 1});
    title->bold = true;
    title->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 180}, {640, 80});
    Engine::Text* message =
        UiFactory::CreateText(root, "Message", WithVersion(texts.message, info.availableVersion), 30,
                              Engine::Color{0.25f, 0.25f, 0.3f, 1});
    message->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {600, 180});
    Engine::Button* cancel =
        UiFactory::CreateButton(root, "Cancel", texts.cancel, Engine::Color{0.10f, 0.45f, 0.30f, 1});
    cancel->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -160}, {320, 90});
    // The handler holds the shared flag and a reference to the root, not this flow, so it does not
    // depend on the flow object still being where it was built. The reference is checked before
    // use because the panel may already be gone.
    cancel->onClick.Add([flag = cancelled, target = Engine::Ref<Engine::SceneObject>(root)] {
        *flag = true;
        if (auto* o = target.Get())
            Engine::Destroy(o);
    });
    panel = root;
}

UpdateFlowOutcome AppUpdateFlow::Outcome() const {
    // The flag is tested first because a cancelled panel is destroyed as well, and by the panel
    // alone a cancel could not be told from a panel that went away by itself.
    if (*cancelled)
        return UpdateFlowOutcome::Cancelled;
    return panel ? UpdateFlowOutcome::InProgress : UpdateFlowOutcome::Closed;
}

} // namespace Sdk::Updates
