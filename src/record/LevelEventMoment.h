// Sends a level analytics event when the kit menu it sits on has opened: the win menu sends level end, the
// failed menu level failure.
#pragma once

#include "engine/scene/Component.h"

class LevelEventMoment : public Engine::Component {
public:
    enum class Moment { LevelEnd, LevelFailed };
    Moment moment = Moment::LevelEnd;

    void OnEnable() override;
};
