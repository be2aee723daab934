#include "src/record/Record.h"

#include "engine/app/Application.h"
#include "engine/culture/Culture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "src/core/BinaryManager.h"
#include "src/play/GameState.h"
#include "src/play/LevelManager.h"
#include "src/record/Pointer.h"
#include "src/record/ReplayOverlay.h"
#include "src/record/VerifyRecord.h"

#include <fstream>
#include <memory>

namespace {

MyVector2 ToWorld(const Engine::Vector2& screen) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return MyVector2(screen.x, screen.y);
    Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0));
    return MyVector2(world.x, world.y);
}

Engine::Vector2 ToScreen(const MyVector2& world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return {world.x, world.y};
    Engine::Vector3 screen = camera->WorldToScreenPoint(Engine::Vector3(world.x, world.y, 0));
    return {screen.x, screen.y};
}

std::string NumberText(float value) {
    auto text = Engine::NumberFormat::Float(value, "", Engine::Culture::Current());
    return text ? *text : std::to_string(value);
}

} // namespace

std::filesystem::path Record::FilePath() const {
    return Tovaro::BinaryManager::FilePath(namePach);
}

void Record::Start() {
    if (Record* live = instance.Get(); live && live != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(sceneObject());
    LoadEvents();
    if (type == Type::Simulate) {
        StartRoutine(Replay());
        return;
    }
    if (Engine::Application* app = Engine::Application::Current())
        frameHook =
            app->AddFrameHook(Engine::FrameHook::BeforeUpdate, [this] { stateAtFrameStart = GetEvent(); });
    std::error_code error;
    if (!std::filesystem::exists(FilePath(), error))
        return;
    auto file = std::make_unique<std::ifstream>(FilePath(), std::ios::binary);
    if (!*file) {
        Engine::Log::Error("Record: the record file cannot be opened for the upload");
        return;
    }
    if (VerifyRecord* uploader = verify.Get())
        uploader->StartRoutine(uploader->UploadFireBase(std::move(file)));
}

void Record::LoadEvents() {
    if (auto loaded = Tovaro::BinaryManager::Load<DataEvents>(namePach, DataEvents{})) {
        events = std::move(*loaded);
        return;
    }
    // The touches in it are lost either way; moving the file aside keeps them for a look instead of letting
    // the next save overwrite them, and keeps an unreadable file from being uploaded again and again.
    events = DataEvents{};
    std::filesystem::path aside = FilePath();
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(FilePath(), aside, error);
    if (error)
        Engine::Log::Error("Record: the unreadable record file could not be moved aside: " + error.message());
    else
        Engine::Log::Error("Record: the record file does not read; moved aside to " + aside.string() +
                           ", recording starts empty");
}

void Record::Update() {
    if (type == Type::Simulate) {
        // The inspector's tap ends the wait once the finger (or button) is lifted.
        if (waitForClick && Engine::Input::GetMouseButtonUp(0))
            waitForClick = false;
        return;
    }
    if (Engine::Input::touchCount() == 0)
        return;
    Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began)
        StartTouch(touch.position);
    else if (touch.phase == Engine::TouchPhase::Ended)
        FinishTouch(touch.position);
}

void Record::OnDestroy() {
    if (frameHook)
        if (Engine::Application* app = Engine::Application::Current())
            app->RemoveFrameHook(frameHook);
    frameHook = 0;
}

void Record::StartTouch(const Engine::Vector2& screen) {
    ClickEvent started;
    started.start_time = static_cast<float>(Engine::Time::time());
    started.startPoint = ToWorld(screen);
    started.createdEvent = Engine::WallClock::Now().ToString();
    // The state the touch began in: the level controller may have taken this very press earlier in the
    // frame (the tutorial's swipe ends the tutorial), and a replay waits for the state the player saw.
    started.state = stateAtFrameStart.value_or(GetEvent());
    clickEvent = std::move(started);
    if (Engine::Text* label = text.Get())
        label->text = label->text + "\n" + NumberText(clickEvent->startPoint.x) + ", " +
                      NumberText(clickEvent->startPoint.y);
    Engine::Log::Info("Start");
}

void Record::FinishTouch(const Engine::Vector2& screen) {
    // An end without its beginning (the touch began before the recorder ran) has nothing to finish; a
    // finished touch is not appended twice.
    if (!clickEvent)
        return;
    clickEvent->endPoint = ToWorld(screen);
    clickEvent->end_time = static_cast<float>(Engine::Time::time());
    clickEvent->deltaTime = clickEvent->end_time;
    events.eventos.push_back(std::move(*clickEvent));
    clickEvent.reset();
    Engine::Log::Info("Endend");
}

Engine::Routine Record::Replay() {
    ReplayOverlay overlay = ReplayOverlay::Build(pointerClick, false);
    canvasSimulate = overlay.canvasSimulate;
    pointerScript = overlay.pointerScript;
    const std::vector<ClickEvent> touches = events.eventos;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const ClickEvent& e = touches[i];
        replayAt = i;
        clickEvent = e;
        for (;;) {
            const std::string current = GetEvent();
            const bool differ = e.state != current;
            Engine::Log::Info(std::string(differ ? "True" : "False") + " " + e.state + " " + current);
            if (!differ)
                break;
            co_await Engine::NextFrame{};
        }
        co_await Engine::WaitForSeconds(1);
        Pointer* pointer = pointerScript.Get();
        if (!pointer)
            co_return;
        pointer->sceneObject()->SetActive(true);
        Engine::Log::Info(NumberText(e.startPoint.x) + ", " + NumberText(e.startPoint.y) + " -> " +
                          NumberText(e.endPoint.x) + ", " + NumberText(e.endPoint.y));
        co_await pointer->MovePointer(ToScreen(e.startPoint), ToScreen(e.endPoint));
        Pause(true);
        waitForClick = true;
        pointer->SetClick(true);
        while (waitForClick)
            co_await Engine::NextFrame{};
        pointer->SetClick(false);
        Pause(false);
        pointer->sceneObject()->SetActive(false);
    }
    replayEnded = true;
}

void Record::OnApplicationPause(bool paused) {
    if (!paused || instance.Get() != this)
        return;
    Engine::Log::Info("Paused");
    Save();
}

void Record::OnApplicationQuit() {
    if (instance.Get() == this)
        Save();
}

bool Record::Save() {
    return Tovaro::BinaryManager::Save(events, namePach).Ok();
}

std::string Record::GetEvent() const {
    auto* scenes = Engine::SceneManager::Current();
    if (scenes && scenes->GetActiveScene().name() == "main")
        return "main";
    return Tovaro::GameStateName(Tovaro::LevelManager::GetGameStatus());
}

void Record::Pause(bool enable) {
    Engine::Time::SetTimeScale(enable ? 0.0f : 1.0f);
}
