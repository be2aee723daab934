#include "src/shell/SliderLoading.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovaro::Shell {

std::string SliderLoading::PercentText(float percent) {
    return Engine::FormatText("{0:0}", {static_cast<double>(percent)}) + "%";
}

void SliderLoading::SetPercent(float percent) {
    if (Engine::Text* label = text.Get())
        label->text = PercentText(percent);
    if (Engine::Slider* bar = slider.Get())
        bar->SetValue(percent / 100);
}

void SliderLoading::Show() {
    sceneObject()->SetActive(true);
    SetPercent(0);
}

void SliderLoading::Close() {
    sceneObject()->SetActive(false);
}

} // namespace Tovaro::Shell
