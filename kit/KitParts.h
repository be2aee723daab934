// Small kit components the level controller reads: boost buttons, the restart marker, scene-crossing data,
// server time, sounds, the progress bar, the map camera and the camera fitting.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Kit::View {

class FieldBoard;

// An in-game boost button.
class BoostIcon : public Engine::Component {
public:
    BoostType type = BoostType::None;
    bool locked = false;
    void LockBoost() { locked = true; }
    void UnLockBoost() { locked = false; }
};

// Marks a restart across the scene reload: the level starts again through the start action.
class RestartLevel : public Engine::Component {};

// Values that cross scene loads.
struct CrosssceneData {
    static int passLevelCounter;
    static bool win;
};

// Whether the time service received a server time, and that time's text.
struct ServerTime {
    static bool dateReceived;
    static std::string serverTime;
};

// One-shot sounds by name, always counted; heard when the app installed an audio output (the desktop).
class SoundBase : public Engine::Component {
public:
    static SoundBase* Instance;
    std::vector<std::string> complete{"complete1", "complete2"};
    std::string noMatch = "noMatch";
    std::string boostBomb = "boostBomb";
    std::string boostColorReplace = "boostColorReplace";
    std::map<std::string, int> played;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void PlayOneShot(const std::string& clip);
};

// The level's score bar with the star thresholds: the fill grows to full at the third star's score and a mark
// sits at each threshold; a mark fills from the bottom as the score nears it, lights when it is reached and
// swells once then (on the engine clock).
class ProgressBarScript : public Engine::Component {
public:
    static ProgressBarScript* Instance;
    int star1 = 0, star2 = 0, star3 = 0;
    int inits = 0;
    // Drawn parts, all optional: the fill (its width follows the score), the bar's full width, the star
    // marks.
    Engine::RectTransform* fill = nullptr;
    float width = 0;
    Engine::Image* starMarks[3] = {nullptr, nullptr, nullptr};
    // The score to show; the bar reads it every frame.
    std::function<int()> currentScore;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void LateUpdate() override;
    void InitBar(int s1, int s2, int s3);
    // How far the score has come from the previous threshold to this mark's, 0 to 1.
    float MarkFill(int mark, int score) const;
    // Seconds since the mark lit, while its swell plays; negative otherwise.
    float MarkPop(int mark) const { return pops[mark]; }
    // The filled share of the bar, 0 to 1; empty while no thresholds are set.
    float Fraction(int score) const;
    // Where a threshold's mark sits, 0 to 1 of the width.
    float MarkAt(int threshold) const;
    int StarsReached(int score) const;

private:
    Engine::Image* markFills[3] = {nullptr, nullptr, nullptr};
    bool lit[3] = {false, false, false};
    float pops[3] = {-1, -1, -1};
};

// Scrolls the map; enabled while the map shows.
class MapCamera : public Engine::Component {
public:
    Engine::Vector2 position;
    void SetPosition(Engine::Vector2 p) { position = p; }
};

// Fits the camera to a board: the size that shows the whole board with a margin, and the centre offset that
// leaves room for the HUD above it.
class OrientationGameCameraHandle : public Engine::Component {
public:
    float margin = 0.5f;
    float hudRoom = 1.6f;
    float minSize = 4.0f;
    float GetCameraSize(const FieldBoard& board) const;
    Engine::Vector3 GetCenterOffset() const { return {0, hudRoom / 2, 0}; }
};

} // namespace Kit::View
