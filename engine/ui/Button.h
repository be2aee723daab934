// A button: runs its click actions when pressed and released over it while interactable.
#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace Engine
