// Plays the inspector of the recorder's replay without a person: at each freeze it saves the frozen pointer,
// releases, waits until the board is still and performs the recorded touch through the real input path
// (world points to the screen through the camera); replay.json says, per touch, what happened.
#pragma once

#include "engine/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
class Presenter;
}

class Record;

class HeadlessReplay {
public:
    // A touch whose state does not come back within this much game time (unscaled) fails the replay.
    static constexpr double kStateTimeoutSeconds = 60;

    // What a fresh player does before the game scene opens, where the recorder starts (the touches of the
    // start screen's first visit are not recorded): the driver's steps, then the replay takes over.
    static constexpr const char* kStartScript = "wait-active StartScreen/Play 5\n"
                                                "wait-inactive CanvasLoading/Loading 10\n"
                                                "click StartScreen/Tutorial/Card/Close\n"
                                                "click StartScreen/Play\n";

    HeadlessReplay(Engine::Presenter& presenter, std::string outDir, std::string recordName);

    bool Finished() const { return finished; }
    bool Passed() const { return finished && failure.empty(); }
    const std::string& Failure() const { return failure; }
    // Stops the replay with a failure from outside (the start steps failed, the run was cut short).
    void Fail(const std::string& reason);
    // Writes replay.json; false when it could not be written.
    bool WriteReport() const;

private:
    enum class Phase { Waiting, Perform, Settle };

    void Tick();
    void AfterRender();
    void WatchLevelEnd();
    void Finish();
    void StartTouch(Record& recorder);

    Engine::Presenter& presenter;
    std::string outDir;
    std::string recordName;
    Phase phase = Phase::Waiting;
    // The recorder runs ahead over touches of one state while a cascade still falls: each freeze is seen,
    // pictured and released as it comes, and the touches are performed in order behind it.
    std::size_t announced = 0; // touches the recorder has frozen on
    std::size_t performed = 0;
    bool shotPending = false;
    std::size_t shotOf = 0;
    double progressAt = 0; // game time (unscaled) of the last freeze or touch
    int framesLeft = 0;
    bool finished = false;
    std::string failure;
    std::vector<Engine::Vector2> path; // screen points of the touch being performed
    std::size_t pathAt = 0;
    std::string lastState;
    nlohmann::json touches = nlohmann::json::array();
    nlohmann::json levels = nlohmann::json::array();
};
