// The edges of a level: score pop-ups, stars, in-game boost locks and the stored best results.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "src/ui/ObjectTemplates.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Kit::View {
class BoostIcon;
}

namespace Tovaro {

// The controller's pop-up settings.
struct PopupScoreSettings {
    bool showPopupScores = true;
    // Builds one pop-up: a child Text (or TextMesh) for the value and a child Outline.
    UI::ObjectTemplate popupScore;
    std::vector<Engine::Color> scoresColors;
    std::vector<Engine::Color> scoresColorsOutline;
};

class LevelEnd {
public:
    // "Level.007.StarsCount": at least three digits, more when the number needs them.
    static std::string StarsKey(int level);
    // "Score" + the level in plain decimal.
    static std::string ScoreKey(int level);

    // Raises stars to the thresholds the score reached; stars never go down.
    static void CheckStars(int score, int star1, int star2, int star3, int& stars);

    // A pop-up of the value at pos under "CanvasScore", gone after 0.3 s; nullptr when switched off or
    // when the template builds nothing. A colour number past the lists keeps the template's colours.
    static Engine::SceneObject* ShowPopupScore(const PopupScoreSettings& settings, int value,
                                               Engine::Vector3 pos, int color);

    // Every in-game boost button of another type than the activated one is locked; all are unlocked again.
    static void LockBoosts(const std::vector<Kit::View::BoostIcon*>& boosts,
                           const Kit::View::BoostIcon* activated);
    static void UnLockBoosts(const std::vector<Kit::View::BoostIcon*>& boosts);

    // Writes stars and score only when they beat the stored ones (absent entries read 0).
    static void StoreResults(int level, int stars, int score);
};

} // namespace Tovaro
