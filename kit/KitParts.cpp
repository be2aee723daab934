// Sound events are counted and passed to the installed audio output, if any; the camera fit follows the
// screen's aspect ratio.
#include "kit/KitParts.h"

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/FieldBoard.h"
#include "kit/core/LevelData.h"

#include <algorithm>

namespace Kit::View {

int CrosssceneData::passLevelCounter = 0;
bool CrosssceneData::win = false;
bool ServerTime::dateReceived = false;
std::string ServerTime::serverTime;
SoundBase* SoundBase::Instance = nullptr;
ProgressBarScript* ProgressBarScript::Instance = nullptr;

void SoundBase::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void SoundBase::PlayOneShot(const std::string& clip) {
    ++played[clip];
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
    const int thresholds[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i)
        if (starMarks[i])
            if (auto* rt = starMarks[i]->sceneObject()->GetComponent<Engine::RectTransform>())
                rt->anchoredPosition.x = MarkAt(thresholds[i]) * width;
}

float ProgressBarScript::Fraction(int score) const {
    // The last threshold fills the bar; a level whose thresholds are out of order still fills at the highest.
    const int top = std::max({star1, star2, star3});
    if (top <= 0)
        return 0;
    return std::clamp(static_cast<float>(score) / static_cast<float>(top), 0.0f, 1.0f);
}

float ProgressBarScript::MarkAt(int threshold) const {
    return Fraction(threshold);
}

int ProgressBarScript::StarsReached(int score) const {
    int n = 0;
    for (int t : {star1, star2, star3})
        if (t > 0 && score >= t)
            ++n;
    return n;
}

void ProgressBarScript::LateUpdate() {
    if (!currentScore)
        return;
    const int score = currentScore();
    if (fill)
        fill->sizeDelta.x = Fraction(score) * width;
    const int thresholds[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i)
        if (starMarks[i])
            starMarks[i]->color = thresholds[i] > 0 && score >= thresholds[i]
                                      ? Engine::Color{1.0f, 0.80f, 0.15f, 1}
                                      : Engine::Color{0.85f, 0.82f, 0.80f, 1};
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
    return std::max({minSize, halfHeight, halfWidth / aspect});
}

} // namespace Kit::View
