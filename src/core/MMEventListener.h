// The listener side of the event bus: a marker base and the typed interface with its one handler.
#pragma once

namespace Tools {

class MMEventListenerBase {
public:
    virtual ~MMEventListenerBase() = default;
};

template <class T>
class MMEventListener : public MMEventListenerBase {
public:
    virtual void OnMMEvent(T eventType) = 0;
};

} // namespace Tools
