// The click recorder: writes down every touch of the player (where it began and ended, when, in which game
// state) and keeps the list in the play-record file, which the uploader sends at each start.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/record/DataEvents.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Sprite;
class Text;
} // namespace Engine

class Pointer;
class VerifyRecord;

class Record : public Engine::Component {
public:
    enum class Type { Record = 0, Simulate = 1 };

    static inline Engine::Ref<Record> instance;

    Type type = Type::Record;
    static constexpr const char* kDefaultNamePach = "ClickActivity";
    std::string namePach = kDefaultNamePach;
    DataEvents events;
    std::optional<ClickEvent> clickEvent;
    Engine::Ref<VerifyRecord> verify;
    // Each touch's start point is appended here, when the scene gives one.
    Engine::Ref<Engine::Text> text;
    // Replay only: the pointer image, the overlay built at start, and whether the game waits for a tap.
    std::shared_ptr<Engine::Sprite> pointerClick;
    Engine::Ref<Engine::SceneObject> canvasSimulate;
    Engine::Ref<Pointer> pointerScript;
    bool waitForClick = false;
    // Replay progress, for a driver that plays the inspector: the touch being replayed, and whether the
    // last one is done.
    std::size_t replayAt = 0;
    bool replayEnded = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // A run that ends in order keeps its touches as a pause would.
    void OnApplicationQuit() override;

    // "main" on the scene named "main", else the name of the level controller's state.
    std::string GetEvent() const;
    void Pause(bool enable);

    // The record file: the persistent data folder, namePach + ".dat".
    std::filesystem::path FilePath() const;
    // Writes events to the record file; false (logged) when it could not be written.
    bool Save();

private:
    Engine::Routine Replay();
    void LoadEvents();
    void StartTouch(const Engine::Vector2& screen);
    // The state each frame starts in, before any component has taken the frame's touches (see StartTouch).
    std::optional<std::string> stateAtFrameStart;
    int frameHook = 0;
    void FinishTouch(const Engine::Vector2& screen);
};
