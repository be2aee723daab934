/*
 * Puts the current event's sprites and background colour on the map, once at Start and again at
 * each EventChanged.
 */
#include "src/events/EventArt.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "src/localization/LocalizeSpriteScriptable.h"

namespace Tovaro::Events {

using Localization::LocalizeSpriteScriptable;

Engine::Event<>& EventArt::EventChanged() {
    // One event shared by the whole program and built on first use, so it can be raised before a
    // listener exists.
    static Engine::Event<> event;
    return event;
}

void EventArt::Start() {
    token = EventChanged().Add([this] { Apply(); });
    // The event may have been set before this component subscribed, so the first drawing does not
    // wait for a signal.
    Apply();
}

void EventArt::OnDestroy() {
    // The handler holds this, so it must not outlive the component.
    EventChanged().Remove(token);
}

void EventArt::Apply() {
    for (auto& [ref, id] : pictures) {
        Engine::Image* image = ref.Get();
        if (!image)
            continue;
        auto sprite = LocalizeSpriteScriptable::GetSprite(id);
        if (!sprite) {
            // The image keeps its old picture and the remaining ones are still updated.
            Engine::Log::Error("EventArt: " + sprite.ErrorText());
            continue;
        }
        image->sprite = *sprite;
    }
    if (Engine::Image* bg = background.Get()) {
        auto color = backgroundColors.find(LocalizeSpriteScriptable::currentEvent());
        // An event without a listed colour leaves the background as it is.
        if (color != backgroundColors.end())
            bg->color = color->second;
    }
}

} // namespace Tovaro::Events
