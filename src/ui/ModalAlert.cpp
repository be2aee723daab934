/*
 * Writes a message into the alert's text element, or logs it when no element is linked.
 */
#include "src/ui/ModalAlert.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace Tovaro::UI {

void ModalAlert::SetText(const std::string& message) {
    if (Engine::Text* label = text.Get())
        label->text = message;
    else
        Engine::Log::Error("ModalAlert has no text element for: " + message);
}

} // namespace Tovaro::UI
