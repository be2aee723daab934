// Stand-in of the push-notification service's subscription: the device's push user id and whether it is
// subscribed, with an observer event raised on every change.
#pragma once

#include "engine/event/Event.h"

#include <string>

namespace Sdk::Push {

struct SubscriptionState {
    std::string userId;
    bool subscribed = false;

    std::string ToString() const;
};

struct SubscriptionStateChanges {
    SubscriptionState from;
    SubscriptionState to;

    std::string ToString() const;
};

class PushSubscription {
public:
    static PushSubscription& Instance();

    const SubscriptionState& Current() const { return state; }

    // Raises the observer event when the state actually changes.
    void SetState(SubscriptionState next);

    Engine::Event<const SubscriptionStateChanges&> subscriptionObserver;

private:
    SubscriptionState state;
};

} // namespace Sdk::Push
