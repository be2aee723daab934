// Small kit components the level controller reads: boost buttons, the restart marker, scene-crossing data,
// server time, sounds, the progress bar, the map camera and the camera fitting.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"

#include <map>
#include <string>
#include <vector>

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

// One-shot sounds by name; the desktop plays them when a player is attached, headless runs only count them.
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

// The level's score bar with the star thresholds.
class ProgressBarScript : public Engine::Component {
public:
    static ProgressBarScript* Instance;
    int star1 = 0, star2 = 0, star3 = 0;
    int inits = 0;
    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void InitBar(int s1, int s2, int s3);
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
