// A multicast event: handlers added by callable, removed by token, called in the order they were added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        if (!handler)
            return {};
        auto entry = std::make_shared<Entry>(Entry{EventToken{nextId++}, std::move(handler), true});
        entries.push_back(entry);
        return entry->token;
    }

    // Removing an unknown or already removed token does nothing.
    bool Remove(EventToken token) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                entries.erase(it);
                return true;
            }
        }
        return false;
    }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }
    bool operator-=(EventToken token) { return Remove(token); }

    // Handlers added during a call wait for the next Invoke; handlers removed during a call and not yet
    // reached are skipped, so a handler may unsubscribe an object that is about to go away.
    void Invoke(Args... args) const {
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (entry->alive)
                entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    void Clear() {
        for (auto& entry : entries)
            entry->alive = false;
        entries.clear();
    }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
};

} // namespace Engine
