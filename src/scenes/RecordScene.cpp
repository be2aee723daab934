#include "src/scenes/RecordScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/record/Record.h"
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

} // namespace

void ComposeRecording(Engine::Scene& scene) {
    // Created inactive: only the switch's positive reply starts the recorder.
    Engine::SceneObject* recorderObject = scene.CreateObject("Record");
    recorderObject->SetActive(false);
    auto* recorder = recorderObject->AddComponent<Record>();
    recorder->text = ComposeDebugLabel(scene);

    auto* verify = scene.CreateObject("VerifyRecord")->AddComponent<VerifyRecord>();
    verify->Record = recorderObject;
    recorder->verify = verify;
}

} // namespace Tovaro
