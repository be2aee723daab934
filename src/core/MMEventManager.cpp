/*
 * Keeps one ordered listener list per event type, keyed by an address unique to that type, and
 * repairs running dispatches when a list shrinks. The typed templates in the header turn their
 * event type into a key and call the untyped functions here. Destroying a listener also ends here,
 * through its base destructor.
 */
#include "src/core/MMEventManager.h"

#include <algorithm>

namespace Tools {

std::unordered_map<MMEventManager::TypeKey, std::shared_ptr<MMEventManager::SubscriberList>>&
    MMEventManager::_subscribersList =
        *new std::unordered_map<MMEventManager::TypeKey, std::shared_ptr<MMEventManager::SubscriberList>>();

MMEventListenerBase::~MMEventListenerBase() {
    MMEventManager::RemoveEverywhere(this);
}

// Keys are collected first because Remove may erase a map entry, which would invalidate the
// iterator of the loop over the map. The listener is only compared by address, as it is already
// being destroyed.
void MMEventManager::RemoveEverywhere(MMEventListenerBase* listener) {
    std::vector<TypeKey> keys;
    for (auto& [key, list] : _subscribersList)
        if (std::find(list->listeners.begin(), list->listeners.end(), listener) != list->listeners.end())
            keys.push_back(key);
    for (TypeKey key : keys)
        Remove(key, listener);
}

// Adding a listener twice keeps its first position. New ones go to the end; a running dispatch
// walks by index, so growth of the vector does not disturb it.
void MMEventManager::Add(TypeKey key, MMEventListenerBase* listener) {
    auto& list = _subscribersList[key];
    if (!list)
        list = std::make_shared<SubscriberList>();
    if (std::find(list->listeners.begin(), list->listeners.end(), listener) == list->listeners.end())
        list->listeners.push_back(listener);
}

void MMEventManager::Remove(TypeKey key, MMEventListenerBase* listener) {
    auto found = _subscribersList.find(key);
    if (found == _subscribersList.end())
        return;
    SubscriberList& list = *found->second;
    auto it = std::find(list.listeners.begin(), list.listeners.end(), listener);
    if (it == list.listeners.end())
        return;
    // With A, B, C and a dispatch at 1, B removing itself moves C into slot 1; the cursor drops to
    // 0 and the loop's increment brings it to 1, so C is called.
    std::ptrdiff_t removed = it - list.listeners.begin();
    list.listeners.erase(it);
    // A running dispatch at or past the removed slot steps back one, so the listener that moved into the
    // slot is still called.
    for (std::ptrdiff_t* cursor : list.cursors)
        if (removed <= *cursor)
            --*cursor;
    // Erasing the entry comes last, since it may free the object that list refers to.
    if (list.listeners.empty())
        _subscribersList.erase(found);
}

bool MMEventManager::Exists(TypeKey key, MMEventListenerBase* listener) {
    auto found = _subscribersList.find(key);
    if (found == _subscribersList.end())
        return false;
    auto& listeners = found->second->listeners;
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

size_t MMEventManager::Count(TypeKey key) {
    auto found = _subscribersList.find(key);
    return found == _subscribersList.end() ? 0 : found->second->listeners.size();
}

} // namespace Tools
