// Each scene composes its services first, in the order they start, and then what the player sees.
#include "src/scenes/GameScenes.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "src/packs/DownloadBundles.h"
#include "src/packs/LoadContentPackTemplates.h"
#include "src/scenes/AccountOnMap.h"
#include "src/scenes/AdGateOnMap.h"
#include "src/scenes/EarningScene.h"
#include "src/scenes/EventsScene.h"
#include "src/scenes/GameScene.h"
#include "src/scenes/LaunchScene.h"
#include "src/scenes/OffersOnMap.h"
#include "src/scenes/PromotionOnMap.h"
#include "src/scenes/RatingScene.h"
#include "src/scenes/RecordScene.h"
#include "src/scenes/RedeemOnMap.h"
#include "src/scenes/ReferralOnMap.h"
#include "src/scenes/SceneServices.h"
#include "src/scenes/SettingsOnMap.h"
#include "src/scenes/StartScreenScene.h"

namespace Tovaro {

namespace {

void ComposeMapAndLevels(Engine::Scene& scene, const GameScenesOptions& options) {
    SceneServices::ComposeRemoteConfig(scene);
    SceneServices::ComposeAdverts(scene);
    SceneServices::ComposeUserPush(scene);
    SceneServices::ComposeServerLoaders(scene);
    SceneServices::ComposeConnectionGuards(scene);
    // The asset packs of scene start: no release configures a pack list yet, so both lists are empty and
    // the downloads end in one frame.
    scene.CreateObject("DownloadBundles")->AddComponent<MyAsstesBundle::DownloadBundles>();
    scene.CreateObject("ContentPackTemplates")->AddComponent<MyAsstesBundle::LoadContentPackTemplates>();
    ComposeGameScene(scene, {.withUi = true, .devTools = options.devTools});
    // The points of a first win, the balance on the HUD and the wait mode after the last level.
    ComposeEarning(scene);
    ComposeSettings(scene);
    // The registration rows join the settings panel.
    ComposeAccount(scene);
    // After the settings button, which the rate question hides while it is shown.
    ComposeRating(scene);
    // Invite codes: the settings panel's invite row and the panels it opens.
    ComposeReferral(scene);
    // The redemption row of the settings panel and the Pix road it opens.
    ComposeRedeem(scene);
    ComposeOffers(scene);
    ComposePromotion(scene);
    ComposeAdGate(scene);
    // The tournament, the daily challenge and the event day's pictures on the map.
    ComposeEvents(scene);
    // The recording switch asks the server; the recorder stays off unless it says this device records.
    ComposeRecording(scene, options.replay);
}

} // namespace

void RegisterGameScenes(Engine::SceneManager& scenes, const GameScenesOptions& options) {
    scenes.AddScene(kLaunchScene, [](Engine::Scene& scene) { ComposeLaunchScene(scene); });
    scenes.AddScene(kStartScene, [](Engine::Scene& scene) { ComposeStartScreen(scene); });
    scenes.AddScene(kGameScene, [options](Engine::Scene& scene) { ComposeMapAndLevels(scene, options); });
}

} // namespace Tovaro
