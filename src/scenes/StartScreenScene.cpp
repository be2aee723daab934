// The user sync lives from here on: Play runs it, and it may go on after the map has opened.
#include "src/scenes/StartScreenScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/core/VersionText.h"
#include "src/localization/LocalizeTextId.h"
#include "src/map/StoredLevelMap.h"
#include "src/packs/DownloadLevelBundle.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/scenes/SceneServices.h"
#include "src/scenes/StartScreenModals.h"
#include "src/shell/GUIEvents.h"
#include "src/shell/SliderLoading.h"
#include "src/sync/UserDataNet.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/GameTools.h"

namespace Tovaro {

namespace {

using namespace GameSceneWidgets;
using Engine::SceneObject;

constexpr int playTextId = 9, howToPlayTextId = 10, newsTextId = 14;

void LocalizeLabel(Engine::Button* button, int id) {
    Engine::Text* label = button->sceneObject()->GetComponentInChildren<Engine::Text>(true);
    SceneObject* object = label->sceneObject();
    object->SetActive(false);
    object->AddComponent<Localization::LocalizeTextId>()->idText = id;
    object->SetActive(true);
}

Shell::SliderLoading* BuildBar(SceneObject* canvas) {
    SceneObject* object = Engine::UiFactory::CreateRect(canvas, "SliderLoading");
    object->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -150}, {480, 90});
    auto* bar = object->AddComponent<Shell::SliderLoading>();
    Engine::Slider* slider = Engine::UiFactory::CreateSlider(object, "Slider", 0, 1, 0);
    slider->interactable = false;
    slider->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -20}, {480, 36});
    bar->slider = slider;
    bar->text = Label(object, "Percent", "0%", 28, kInk, {0.5f, 0}, {0, 20}, {200, 40});
    object->SetActive(false);
    return bar;
}

void ComposeScreen(Engine::Scene& scene) {
    SceneObject* canvas = Engine::UiFactory::CreateCanvas(scene, "StartScreen")->sceneObject();
    auto* background = Engine::UiFactory::CreatePanel(canvas, "Background", {0.55f, 0.82f, 0.98f, 1}, 0);
    background->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    Label(canvas, "Title", "Tovaro", 96, kPink, {0.5f, 1}, {0, -260}, {640, 140})->bold = true;

    auto* events = canvas->AddComponent<Shell::GUIEvents>();
    events->sliderLoading = BuildBar(canvas);
    events->isLevelPackLoading = [] { return MyAsstesBundle::DownloadLevelBundle::isLoading; };
    events->levelPackPercentProgress = [] { return MyAsstesBundle::DownloadLevelBundle::percentProgress(); };
    Engine::Button* play = ButtonAt(canvas, "Play", "", kGreen, {0.5f, 0.5f}, {0, 0}, {360, 130});
    play->sceneObject()->GetComponentInChildren<Engine::Text>(true)->fontSize = 52;
    LocalizeLabel(play, playTextId);
    play->onClick.Add([events = Engine::Ref<Shell::GUIEvents>(events)] {
        if (Shell::GUIEvents* e = events.Get())
            e->Play();
    });

    Engine::Button* howToPlay =
        ButtonAt(canvas, "HowToPlay", "", kOrange, {0.5f, 0.5f}, {-160, -330}, {290, 90});
    LocalizeLabel(howToPlay, howToPlayTextId);
    Engine::Button* news = ButtonAt(canvas, "News", "", kBlue, {0.5f, 0.5f}, {160, -330}, {290, 90});
    LocalizeLabel(news, newsTextId);

    Engine::Text* version = Label(canvas, "Version", "", 24, kInk, {0.5f, 0}, {0, 40}, {400, 40});
    version->sceneObject()->AddComponent<VersionText>()->text = version;

    // Last, so that they are drawn over the screen.
    UI::ModalManager* newsModal = StartScreenModals::BuildNews(canvas);
    UI::ModalManager* tutorial = StartScreenModals::BuildTutorial(canvas);
    // Asked for, the tutorial opens whether or not it was dismissed before.
    howToPlay->onClick.Add([modal = Engine::Ref<UI::ModalManager>(tutorial)] {
        if (UI::ModalManager* m = modal.Get())
            m->sceneObject()->SetActive(true);
    });
    news->onClick.Add([modal = Engine::Ref<UI::ModalManager>(newsModal)] {
        if (UI::ModalManager* m = modal.Get())
            m->ShowModal();
    });
    // A first start opens it by itself.
    tutorial->ShowModal();
}

} // namespace

void ComposeStartScreen(Engine::Scene& scene) {
    SceneServices::ComposeRemoteConfig(scene);
    SceneServices::ComposeAdverts(scene);
    SceneServices::ComposePushIdentity(scene);
    SceneServices::ComposeUserPush(scene);
    auto* userDataNet = scene.CreateObject("UserDataNet")->AddComponent<Networking::UserDataNet>();
    userDataNet->showLog = true;
    // The level the server knows of raises the stars of the map the player is about to see, and a push
    // reports the last level that map shows open.
    GameTools::SetLevelMap(&StoredLevelMap::Shared());
    Networking::UserDataNet::isLevelLocked = StoredLevelMap::IsLocked;
    SceneServices::ComposeServerLoaders(scene);
    SceneServices::ComposeConnectionGuards(scene);
    // Verified, and downloaded when newer, while the player is on the start screen; Play waits for it.
    scene.CreateObject("DownloadLevelBundle")->AddComponent<MyAsstesBundle::DownloadLevelBundle>();
    ComposeScreen(scene);
}

} // namespace Tovaro
