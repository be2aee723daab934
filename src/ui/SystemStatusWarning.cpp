/*
 * Fetches the service status when the scene starts and shows a warning panel if the reply says one
 * is on. Start launches the CheckStatus routine, which requests the URL, parses the body with
 * SystemData and hands a positive status to ShowPanel. Each way out of the routine closes the
 * loading screen, whether the request worked or not.
 */
#include "src/ui/SystemStatusWarning.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalWarningStatus.h"
#include "src/ui/StatusPictures.h"

namespace Tovaro::Networking {

void SystemStatusWarning::Start() {
    StartRoutine(CheckStatus());
}

Engine::Routine SystemStatusWarning::CheckStatus() {
    auto url = statusWarningUrl.GetURL();
    if (!url) {
        // The endpoint table lacks the id: a configuration error, already logged by the table.
        Engine::Log::Error("Error");
        // This early exit skips the call at the end of the routine, so it has to close the loading
        // screen itself.
        UI::Loading::CloseLoading();
        co_return;
    }
    auto request = Engine::WebRequest::Get(*url, NetworkRequestCoroutines::RequestOptions());
    co_await request;
    if (!request.Succeeded()) {
        Engine::Log::Info("Error");
    } else if (auto status = SystemData::FromJsonText(request.Body()); !status) {
        Engine::Log::Error("System status reply not shown: " + status.ErrorText());
    } else {
        // Kept even when success is false; after a failed request or parse, systemData is left as
        // it was.
        systemData = *status;
        if (systemData->success)
            ShowPanel(*systemData);
    }
    UI::Loading::CloseLoading();
}

// The match is exact and case-sensitive. The numbers index spriteStatus and must keep the order of
// DefaultPictures.
int SystemStatusWarning::PictureIndex(const std::string& type) {
    if (type == "maintenance")
        return 0;
    if (type == "slow_system")
        return 1;
    if (type == "default")
        return 2;
    return -1;
}

ModalWarningStatus* SystemStatusWarning::ShowPanel(const SystemData& status) {
    // Without a transformObject the panel goes under this component's own object.
    Engine::SceneObject* parent = transformObject.Get() ? transformObject.Get() : sceneObject();
    Engine::SceneObject* panelObject = UI::ObjectTemplates::Instantiate(ModalWarning, parent, "ModalWarning");
    if (!panelObject)
        return nullptr;
    auto* panel = panelObject->GetComponentInChildren<ModalWarningStatus>(true);
    if (!panel) {
        Engine::Log::Error("The system status panel has no ModalWarningStatus");
        return nullptr;
    }
    // A template that did not set its panel reference gets the object just created.
    if (!panel->panel)
        panel->panel = panelObject;
    if (Engine::Text* text = panel->warning.Get())
        text->text = status.data.text;
    if (Engine::Text* title = panel->titleWarning.Get())
        title->text = status.data.title;
    Engine::Log::Info(status.DataToLogText());
    int picture = PictureIndex(status.type);
    // Tested before the cast, since -1 as size_t would index far outside the array of three.
    if (picture >= 0)
        if (Engine::Image* image = panel->spriteStatus.Get())
            image->sprite = spriteStatus[static_cast<size_t>(picture)];
    return panel;
}

std::array<std::shared_ptr<Engine::Sprite>, 3> SystemStatusWarning::DefaultPictures() {
    return {StatusPictures::Maintenance(), StatusPictures::SlowSystem(), StatusPictures::Default()};
}

} // namespace Tovaro::Networking
