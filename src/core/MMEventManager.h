// The typed event bus: listeners subscribe per event type and are called in order, synchronously.
//
// A listener added during a dispatch is called in that same dispatch; one removed during a dispatch
// does not make the next listener miss the event. Everything runs on the main thread; nothing is locked.
#pragma once

#include "src/core/MMEventListener.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tools {

class MMEventManager {
public:
    template <class T> static void AddListener(MMEventListener<T>* listener);
    template <class T> static void RemoveListener(MMEventListener<T>* listener);
    template <class T> static void TriggerEvent(const T& event);
    template <class T> static bool SubscriptionExists(MMEventListener<T>* listener);
    template <class T> static size_t ListenerCount();

    struct SubscriberList {
        std::vector<MMEventListenerBase*> listeners;
        // Positions of the dispatches running over this list, innermost last.
        std::vector<std::ptrdiff_t*> cursors;
    };
    using TypeKey = const void*;

    // Event type to its ordered listeners; a type whose last listener left has no entry.
    // Never destroyed, so listeners that outlive static destruction can still leave it.
    static std::unordered_map<TypeKey, std::shared_ptr<SubscriberList>>& _subscribersList;

private:
    friend class MMEventListenerBase;
    static void RemoveEverywhere(MMEventListenerBase* listener);
    template <class T> static TypeKey KeyOf() {
        static const char key = 0;
        return &key;
    }
    static void Add(TypeKey key, MMEventListenerBase* listener);
    static void Remove(TypeKey key, MMEventListenerBase* listener);
    static bool Exists(TypeKey key, MMEventListenerBase* listener);
    static size_t Count(TypeKey key);

    struct CursorScope {
        SubscriberList& list;
        explicit CursorScope(SubscriberList& list, std::ptrdiff_t* cursor) : list(list) {
            list.cursors.push_back(cursor);
        }
        ~CursorScope() { list.cursors.pop_back(); }
    };
};

// The listener pointer stored is the MMEventListener<T> subobject itself, so a class listening to several
// event types is stored once per type and each cast back lands on the right subobject.
template <class T> void MMEventManager::AddListener(MMEventListener<T>* listener) {
    if (listener)
        Add(KeyOf<T>(), static_cast<MMEventListenerBase*>(listener));
}

template <class T> void MMEventManager::RemoveListener(MMEventListener<T>* listener) {
    if (listener)
        Remove(KeyOf<T>(), static_cast<MMEventListenerBase*>(listener));
}

template <class T> bool MMEventManager::SubscriptionExists(MMEventListener<T>* listener) {
    return listener && Exists(KeyOf<T>(), static_cast<MMEventListenerBase*>(listener));
}

template <class T> size_t MMEventManager::ListenerCount() {
    return Count(KeyOf<T>());
}

template <class T> void MMEventManager::TriggerEvent(const T& event) {
    auto found = _subscribersList.find(KeyOf<T>());
    if (found == _subscribersList.end())
        return;
    // Holding the list keeps it alive if its last listener leaves during the dispatch.
    std::shared_ptr<SubscriberList> list = found->second;
    std::ptrdiff_t i = 0;
    CursorScope scope(*list, &i);
    for (; i < static_cast<std::ptrdiff_t>(list->listeners.size()); ++i)
        static_cast<MMEventListener<T>*>(list->listeners[static_cast<size_t>(i)])->OnMMEvent(event);
}

} // namespace Tools
