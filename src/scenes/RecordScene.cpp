#include "src/scenes/RecordScene.h"

#include "engine/render/Procedural.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/Menus.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "src/net/URLData.h"
#include "src/play/LevelManager.h"
#include "src/record/FirebaseCustomEvents.h"
#include "src/record/LevelEventMoment.h"
#include "src/record/Record.h"
#include "src/record/ReportManager.h"
#include "src/record/VerifyRecord.h"

namespace Tovaro {

namespace {

// Over the board and the menus, under the connection panels; a tester turns it on to watch the touches.
constexpr int kDebugLabelSortingOrder = 18;

Engine::Text* ComposeDebugLabel(Engine::Scene& scene) {
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, "RecordDebug");
    canvas->sortingOrder = kDebugLabelSortingOrder;
    Engine::Text* label =
        Engine::UiFactory::CreateText(canvas->sceneObject(), "Touches", "", 22, Engine::Color{1, 1, 1, 0.9f});
    label->alignment = Engine::TextAlignment::UpperLeft;
    label->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {20, -320}, {420, 600});
    canvas->sceneObject()->SetActive(false);
    return label;
}

// The scene event the report manager is bound to: it listens from the scene's start until the scene ends.
class ReportListening : public Engine::Component {
public:
    Engine::Ref<ReportManager> manager;
    void Start() override {
        if (ReportManager* m = manager.Get())
            m->StartListenings();
    }
    void OnDestroy() override {
        if (ReportManager* m = manager.Get())
            m->StopListenings();
    }
};

Kit::View::MenuReference* FindMenus(Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.GetRootObjects())
        if (auto* menus = root->GetComponentInChildren<Kit::View::MenuReference>(true))
            return menus;
    return nullptr;
}

// The kit menus' three moments: Play pressed in the pre-play menu once the level has started, the win menu
// and the failed menu opened.
void ComposeLevelEvents(Engine::Scene& scene) {
    Kit::View::MenuReference* menus = FindMenus(scene);
    if (!menus)
        return;
    if (menus->MenuComplete)
        menus->MenuComplete->AddComponent<LevelEventMoment>()->moment = LevelEventMoment::Moment::LevelEnd;
    if (menus->MenuFailed)
        menus->MenuFailed->AddComponent<LevelEventMoment>()->moment = LevelEventMoment::Moment::LevelFailed;
    Engine::SceneObject* play = menus->MenuPlay ? menus->MenuPlay->Find("Image/Play") : nullptr;
    if (auto* button = play ? play->GetComponent<Engine::Button>() : nullptr)
        button->onClick.Add([] {
            // Without a life the press opens the life shop instead, and no level starts.
            if (LevelManager::GetGameStatus() == GameState::PrepareGame && LevelManager::THIS)
                FirebaseCustomEvents::EventNewLevel(LevelManager::THIS->currentLevel);
        });
}

} // namespace

void ComposeRecording(Engine::Scene& scene, bool replay) {
    // Created inactive: only the switch's positive reply starts the recorder.
    Engine::SceneObject* recorderObject = scene.CreateObject("Record");
    recorderObject->SetActive(false);
    auto* recorder = recorderObject->AddComponent<Record>();
    recorder->text = ComposeDebugLabel(scene);

    if (replay) {
        // A replay is an inspection of another run: its touches are neither recorded again nor uploaded.
        recorder->type = Record::Type::Simulate;
        recorder->pointerClick = Engine::Procedural::Circle(64);
        recorderObject->SetActive(true);
    } else {
        auto* verify = scene.CreateObject("VerifyRecord")->AddComponent<VerifyRecord>();
        verify->Record = recorderObject;
        recorder->verify = verify;
    }

    Engine::SceneObject* reports = scene.CreateObject("ReportManager");
    auto* manager = reports->AddComponent<ReportManager>();
    reports->AddComponent<ReportListening>()->manager = manager;

    Firebase::Analytics::FirebaseAnalytics::Initialize(LocalizeURL::URLData::BuildHosts()["storeHost"]);
    ComposeLevelEvents(scene);
}

} // namespace Tovaro
