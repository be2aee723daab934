/*
 * Holds the one subscription state of the process and raises an event carrying the old and the new
 * state when a set differs from what is held.
 */
#include "sdk/push/PushSubscription.h"

#include <nlohmann/json.hpp>

namespace Sdk::Push {

namespace {
nlohmann::ordered_json ToJson(const SubscriptionState& state) {
    return {{"userId", state.userId}, {"subscribed", state.subscribed}};
}
} // namespace

std::string SubscriptionState::ToString() const {
    return ToJson(*this).dump();
}

std::string SubscriptionStateChanges::ToString() const {
    return nlohmann::ordered_json{{"from", ToJson(from)}, {"to", ToJson(to)}}.dump();
}

PushSubscription& PushSubscription::Instance() {
    static PushSubscription subscription;
    return subscription;
}

void PushSubscription::SetState(SubscriptionState next) {
    if (next.userId == state.userId && next.subscribed == state.subscribed)
        return;
    // The old state is copied before it is moved over, and the event comes last, so an observer
    // calling Current() sees the new state.
    SubscriptionStateChanges changes{state, next};
    state = std::move(next);
    subscriptionObserver.Invoke(changes);
}

} // namespace Sdk::Push
