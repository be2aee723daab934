// Sound events are counted and passed to the installed audio output, if any; the camera fit follows the
// screen's aspect ratio.
#include "kit/KitParts.h"
#include "kit/KitPrefKeys.h"

#include "engine/audio/AudioOutput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/FieldBoard.h"
#include "kit/core/LevelData.h"

#include <algorithm>

namespace Kit::View {

// Holds the statics of the small kit components and the code behind sounds, the score bar and the
// camera size. The score bar works in two stages: InitBar stores the thresholds, clears the marks'
// state and places the marks, then LateUpdate pulls the score through currentScore and redraws
// from the same thresholds. Fraction is the shared scale, so the fill's end and a mark's position
// agree at the same score.
int CrosssceneData::passLevelCounter = 0;
bool CrosssceneData::win = false;
bool ServerTime::dateReceived = false;
std::string ServerTime::serverTime;
SoundBase* SoundBase::Instance = nullptr;
ProgressBarScript* ProgressBarScript::Instance = nullptr;

// Clears the pointer only while it still names this object, so a newer instance that has already
// awoken stays registered.
void SoundBase::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void SoundBase::PlayOneShot(const std::string& clip) {
    // Counted before the setting is read, so muted sounds and runs without an audio output still
    // show up in played.
    ++played[clip];
    if (Engine::PlayerPrefs::GetInt(KitPrefKeys::Sound, 1) == 0)
        return;
    if (Engine::AudioOutput* out = Engine::AudioOutput::Current())
        out->PlayOneShot(clip);
}

void ProgressBarScript::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void ProgressBarScript::InitBar(int s1, int s2, int s3) {
    star1 = s1;
    star2 = s2;
    star3 = s3;
    ++inits;
    // Forgetting lit and pops lets the marks swell again on the next run, even those whose
    // threshold the first score already meets.
    for (int i = 0; i < 3; ++i) {
        lit[i] = false;
        pops[i] = -1;
    }
    const int thresholds[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i)
        if (starMarks[i])
            if (auto* rt = starMarks[i]->sceneObject()->GetComponent<Engine::RectTransform>())
                rt->anchoredPosition.x = MarkAt(thresholds[i]) * width;
}

float ProgressBarScript::Fraction(int score) const {
    // The last threshold fills the bar; a level whose thresholds are out of order still fills at the highest.
    const int top = std::max({star1, star2, star3});
    // Also keeps the division below from seeing zero when no thresholds are set.
    if (top <= 0)
        return 0;
    return std::clamp(static_cast<float>(score) / static_cast<float>(top), 0.0f, 1.0f);
}

float ProgressBarScript::MarkAt(int threshold) const {
    return Fraction(threshold);
}

// Counts thresholds independently, so their order does not matter; a threshold of zero or less
// never gives a star.
int ProgressBarScript::StarsReached(int score) const {
    int n = 0;
    for (int t : {star1, star2, star3})
        if (t > 0 && score >= t)
            ++n;
    return n;
}

float ProgressBarScript::MarkFill(int mark, int score) const {
    const int thresholds[3] = {star1, star2, star3};
    if (mark < 0 || mark > 2 || thresholds[mark] <= 0)
        return 0;
    // With thresholds 100 and 300, mark 1 runs from 100 to 300, so a score of 150 gives 50 / 200 =
    // 0.25. Mark 0 starts from zero.
    const int from = mark > 0 ? std::max(0, thresholds[mark - 1]) : 0;
    const int to = thresholds[mark];
    if (score >= to)
        return 1;
    // A threshold not above the one before leaves no range to divide by, so its mark stays empty
    // until the score reaches it.
    if (to <= from)
        return 0;
    return std::clamp(static_cast<float>(score - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

void ProgressBarScript::LateUpdate() {
    if (!currentScore)
        return;
    const int score = currentScore();
    if (fill)
        fill->sizeDelta.x = Fraction(score) * width;
    constexpr float kPopTime = 0.4f;
    const Engine::Color gold{1.0f, 0.80f, 0.15f, 1};
    const int thresholds[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        Engine::Image* mark = starMarks[i];
        if (!mark)
            continue;
        const bool reached = thresholds[i] > 0 && score >= thresholds[i];
        // Only the change from unlit to lit starts the swell; a score that stays above the
        // threshold does not restart it.
        if (reached && !lit[i])
            pops[i] = 0;
        lit[i] = reached;
        mark->color = reached ? gold : Engine::Color{0.85f, 0.82f, 0.80f, 1};
        // A gold copy of the mark over it, filled from the bottom as far as the score has come.
        if (!markFills[i] && mark->sprite) {
            Engine::SceneObject* o = Engine::CreateObject("Fill", mark->sceneObject());
            o->AddComponent<Engine::RectTransform>()->Stretch();
            markFills[i] = o->AddComponent<Engine::Image>();
            markFills[i]->sprite = mark->sprite;
            markFills[i]->raycastTarget = false;
            markFills[i]->fillMethod = Engine::FillMethod::Vertical;
        }
        if (markFills[i]) {
            markFills[i]->fillAmount = MarkFill(i, score);
            markFills[i]->color = reached ? gold : Engine::Color{0.95f, 0.72f, 0.3f, 0.85f};
        }
        float swell = 1;
        if (pops[i] >= 0) {
            // Half a sine wave: scale 1 at the start, 1.6 after 0.2 seconds and back to 1 at 0.4,
            // when pops returns to -1.
            swell = 1 + 0.6f * std::sin(3.14159265f * pops[i] / kPopTime);
            pops[i] += Engine::Time::deltaTime();
            if (pops[i] >= kPopTime)
                pops[i] = -1;
        }
        mark->sceneObject()->transform.localScale = {swell, swell, 1};
    }
}

float OrientationGameCameraHandle::GetCameraSize(const FieldBoard& board) const {
    if (!board.fieldData)
        return minSize;
    const float w = board.squareWidth;
    const float halfHeight = static_cast<float>(board.fieldData->maxRows) * w / 2 + margin + hudRoom;
    const float halfWidth = static_cast<float>(board.fieldData->maxCols) * w / 2 + margin;
    const float aspect = Engine::Camera::screenHeight() > 0
                             ? static_cast<float>(Engine::Camera::screenWidth()) /
                                   static_cast<float>(Engine::Camera::screenHeight())
                             : 9.0f / 16.0f;
    // The size is half the visible height, so the half width is divided by the aspect. For 9 by 9
    // squares of width 1 and the default margins, a 9:16 screen needs max(4, 6.6, 5 / 0.5625 =
    // 8.9), and a 16:9 screen needs 6.6.
    return std::max({minSize, halfHeight, halfWidth / aspect});
}

} // namespace Kit::View
