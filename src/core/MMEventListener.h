// The listener side of the event bus: a marker base and the typed interface with its one handler.
#pragma once

namespace Tools {

class MMEventListenerBase {
public:
    MMEventListenerBase() = default;
    MMEventListenerBase(const MMEventListenerBase&) = default;
    MMEventListenerBase& operator=(const MMEventListenerBase&) = default;
    // A listener freed while still subscribed would leave a dangling entry; it leaves every list instead.
    virtual ~MMEventListenerBase();
};

template <class T> class MMEventListener : public MMEventListenerBase {
public:
    virtual void OnMMEvent(T eventType) = 0;
};

} // namespace Tools
