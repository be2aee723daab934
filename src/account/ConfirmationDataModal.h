// The texts of the registration's confirmation panel: what the player typed, shown back before it is sent.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Tovaro::Account {

class ConfirmationDataModal : public Engine::Component {
public:
    Engine::Ref<Engine::Text> name, email, birthday, genre, alert;
};

} // namespace Tovaro::Account
