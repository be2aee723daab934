// Sound events are logged at debug level only; the camera fit follows the screen's aspect ratio.
#include "kit/KitParts.h"

#include "engine/scene/Camera.h"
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

void SoundBase::PlayOneShot(const std::string& clip) { ++played[clip]; }

void ProgressBarScript::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void ProgressBarScript::InitBar(int s1, int s2, int s3) {
    star1 = s1;
    star2 = s2;
    star3 = s3;
    ++inits;
}

float OrientationGameCameraHandle::GetCameraSize(const FieldBoard& board) const {
    if (!board.fieldData)
        return minSize;
    const float w = board.squareWidth;
    const float halfHeight = static_cast<float>(board.fieldData->maxRows) * w / 2 + margin + hudRoom;
    const float halfWidth = static_cast<float>(board.fieldData->maxCols) * w / 2 + margin;
    const float aspect = Engine::Camera::screenHeight() > 0
                             ? static_cast<float>(Engine::Camera::screenWidth()) / static_cast<float>(Engine::Camera::screenHeight())
                             : 9.0f / 16.0f;
    return std::max({minSize, halfHeight, halfWidth / aspect});
}

} // namespace Kit::View
