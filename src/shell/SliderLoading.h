// The progress bar of the start screen's Play sequence: a slider from 0 to 1 and its percentage text.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Tovaro::Shell {

class SliderLoading : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Slider> slider;

    // Writes the percent rounded to a whole number and "%" (format "0": 42.6 shows "43%") and sets the
    // slider to percent / 100.
    void SetPercent(float percent);
    // Activates the bar at 0%.
    void Show();
    void Close();

    static std::string PercentText(float percent);
};

} // namespace Tovaro::Shell
