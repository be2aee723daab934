// The subscription shortcuts a listener calls on itself: start listening when created, stop when destroyed.
#pragma once

#include "src/core/MMEventManager.h"

namespace Tools {

class EventRegister {
public:
    template <class T> static void MMEventStartListening(MMEventListener<T>* caller) {
        MMEventManager::AddListener<T>(caller);
    }
    template <class T> static void MMEventStopListening(MMEventListener<T>* caller) {
        MMEventManager::RemoveListener<T>(caller);
    }
};

} // namespace Tools
