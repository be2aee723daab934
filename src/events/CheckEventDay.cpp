/*
 * Sets the seasonal event when the component awakes, either from the test setting or from the
 * server's answer, and tells the pictures to follow. The new event is always set before
 * EventChanged is raised, because the listeners read the current event rather than receive it.
 */
#include "src/events/CheckEventDay.h"

#include "engine/log/Log.h"
#include "src/events/EventArt.h"
#include "src/localization/LocalizeSpriteScriptable.h"
#include "src/net/NetworkRequestCoroutines.h"

namespace Tovaro::Events {

using Localization::LocalizeSpriteScriptable;
using Localization::TypeEvent;
using Networking::NetworkRequestCoroutines;

void CheckEventDay::Awake() {
    if (test) {
        // Test mode asks no server and raises the event even if typeEvent is already the current
        // one.
        LocalizeSpriteScriptable::SetCurrentEvent(typeEvent);
        EventArt::EventChanged().Invoke();
        return;
    }
    StartRoutine(Check());
}

Engine::Routine CheckEventDay::Check() {
    auto url = urlId.GetURL();
    if (!url)
        co_return;
    std::optional<EventDay> reply;
    co_await NetworkRequestCoroutines::ClassRequestURL<EventDay>(
        *url, [&reply](std::optional<EventDay> r) { reply = std::move(r); });
    // If the request brought nothing, reply is still empty and Apply turns it down.
    Apply(reply);
}

bool CheckEventDay::Apply(const std::optional<EventDay>& reply) {
    if (!reply || !reply->success)
        return false;
    const TypeEvent event = reply->date.sazonal_name;
    // An event the game has no pictures for would leave the sprites without a list.
    if (event != TypeEvent::Classic && event != TypeEvent::Halloween) {
        Engine::Log::Warning("The event day names event " + std::to_string(static_cast<int>(event)) +
                             ", which the game does not know: the current event stays");
        return false;
    }
    // An answer naming the event already running is accepted without a redraw, so the result is
    // true in both cases.
    if (event != LocalizeSpriteScriptable::currentEvent()) {
        LocalizeSpriteScriptable::SetCurrentEvent(event);
        EventArt::EventChanged().Invoke();
    }
    return true;
}

} // namespace Tovaro::Events
