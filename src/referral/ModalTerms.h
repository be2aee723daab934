// The member-get-member terms panel: its text with the programme's start date.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Text;
}

namespace Tovaro::Referral {

class ModalTerms : public Engine::Component {
public:
    // A format text with {0} for the start date.
    std::string textTerms;
    Engine::Ref<Engine::Text> termsText;

    void OnEnable() override;
};

} // namespace Tovaro::Referral
