// The launcher checks for an update, then reports the country, then opens the start screen; the update flow
// and the retry texts speak the player's language.
#include "src/scenes/LaunchScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "sdk/updates/AppUpdateManager.h"
#include "src/core/BuildSettings.h"
#include "src/country/PushCountryCode.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LocalizeTextId.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/scenes/GameScenes.h"
#include "src/scenes/SceneServices.h"
#include "src/shell/InAppUpdate.h"
#include "src/shell/Launcher.h"

#include <memory>

namespace Tovaro {

namespace {

using namespace GameSceneWidgets;
using Localization::LanguageManager;

// Ids in the language table. The first three go to LocalizeTextId components on the splash; the
// last three are looked up directly in UpdateManager.
constexpr int loadingTextId = 3;
constexpr int updateUnknownTextId = 231;
constexpr int goOnTextId = 234;
constexpr int updateTitleTextId = 235;
constexpr int updateMessageTextId = 236;
constexpr int updateCancelTextId = 237;

// The parts of the splash that the launcher works with later. The pointers own nothing; the
// objects belong to the scene.
struct Splash {
    Engine::SceneObject* updateFailure = nullptr;
    Engine::Text* updateFailureText = nullptr;
    Engine::Button* goOn = nullptr;
};

Splash ComposeSplash(Engine::Scene& scene) {
    Engine::SceneObject* canvas = Engine::UiFactory::CreateCanvas(scene, "Splash")->sceneObject();
    auto* background = Engine::UiFactory::CreatePanel(canvas, "Background", kPink, 0);
    background->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    Label(canvas, "Title", "Tovaro", 96, Engine::Color::White(), {0.5f, 0.5f}, {0, 80}, {640, 140})->bold =
        true;
    Engine::Text* loading =
        Label(canvas, "Loading", "", 34, Engine::Color::White(), {0.5f, 0.5f}, {0, -60}, {640, 60});
    // The caption is created empty and gets its words through this id, not from the text given to
    // Label.
    loading->sceneObject()->AddComponent<Localization::LocalizeTextId>()->idText = loadingTextId;

    Splash splash;
    // Over the loading caption, which would contradict it.
    splash.updateFailure = Engine::UiFactory::CreatePanel(canvas, "UpdateFailure", kPink, 0)->sceneObject();
    // Centred at -230 and 420 high, the panel spans -440 to -20. That covers the loading caption
    // (-90 to -30) and leaves the title (10 to 150) in view.
    splash.updateFailure->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -230}, {680, 420});
    Engine::Text* message = Label(splash.updateFailure, "Message", "", 30, Engine::Color::White(),
                                  {0.5f, 0.5f}, {0, 110}, {620, 100});
    message->sceneObject()->AddComponent<Localization::LocalizeTextId>()->idText = updateUnknownTextId;
    // Unlike the message above, this line gets no text id: it is handed to the launcher, and a
    // fixed entry would compete with what is written there.
    splash.updateFailureText = Label(splash.updateFailure, "Status", "", 28, Engine::Color::White(),
                                     {0.5f, 0.5f}, {0, 30}, {620, 50});
    splash.goOn = ButtonAt(splash.updateFailure, "GoOn", "", kGreen, {0.5f, 0.5f}, {0, -90}, {420, 100});
    // The id belongs on the caption, a child of the button. The chain is unchecked, so it relies
    // on CreateButton having made that text.
    splash.goOn->sceneObject()
        ->GetComponentInChildren<Engine::Text>()
        ->sceneObject()
        ->AddComponent<Localization::LocalizeTextId>()
        ->idText = goOnTextId;
    return splash;
}

// The caller owns the result. The three texts are looked up at this moment, so the language must
// be settled before the scene is composed.
std::unique_ptr<Sdk::Updates::AppUpdateManager> UpdateManager() {
    Sdk::Updates::AppUpdateSettings settings;
    settings.serviceUrl = BuildSettings::Instance().appUpdateServiceUrl;
    // The order matters: title, message, cancel.
    settings.texts = {LanguageManager::GetStringId(updateTitleTextId),
                      LanguageManager::GetStringId(updateMessageTextId),
                      LanguageManager::GetStringId(updateCancelTextId)};
    return std::make_unique<Sdk::Updates::AppUpdateManager>(std::move(settings));
}

} // namespace

// Builds the parts the launcher depends on first and the launcher last, so that everything it
// points to exists by then.
void ComposeLaunchScene(Engine::Scene& scene) {
    SceneServices::ComposeConnectionGuards(scene);
    Splash splash = ComposeSplash(scene);
    // The update manager is in place before the launcher is created, so the launcher cannot run
    // ahead of it.
    Shell::InAppUpdate::UseManager(UpdateManager());
    auto* country = scene.CreateObject("PushCountryCode")->AddComponent<Country::PushCountryCode>();
    country->getCountryUrl = BuildSettings::Instance().getCountryUrl;
    country->showLogs = true;
    // The fields are filled after AddComponent returns, so anything the launcher did during the
    // add itself would still find them unset.
    auto* launcher = scene.CreateObject("Launcher")->AddComponent<Shell::Launcher>();
    // Must be a name that RegisterGameScenes adds to the build list; both use the same constant.
    launcher->nextScene = kStartScene;
    launcher->pushCountry = country;
    launcher->updateFailure = splash.updateFailure;
    launcher->updateFailureText = splash.updateFailureText;
    launcher->goOnButton = splash.goOn;
}

} // namespace Tovaro
