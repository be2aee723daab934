// A drop-down list whose option texts follow the current language.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Tovaro::Localization {

struct OptionDataLocalize {
    int idText = 0;
    // The option's picture name; the engine's drop-down shows texts only, so it is kept for lists that draw
    // it.
    std::string sprite;
};

// No scene composes this yet; the redemption scene will, for its Pix key type list.
class DropdowOptionsLocalize : public Engine::Component {
public:
    std::vector<OptionDataLocalize> optionDataList;

    void Awake() override;
};

} // namespace Tovaro::Localization
