// A two-way dictionary: every pair is found from either side, through the Forward and Reverse views.
#pragma once

#include <concepts>
#include <stdexcept>
#include <unordered_map>

template <class T1, class T2> class Map {
public:
    // A view of one direction. Set changes that one dictionary only, as the two views are independent.
    template <class K, class V> class Indexer {
    public:
        explicit Indexer(std::unordered_map<K, V>& dictionary) : dictionary(&dictionary) {}
        // A missing key is a programming error: it throws std::out_of_range rather than inventing a value.
        const V& operator[](const K& key) const { return Get(key); }
        const V& Get(const K& key) const {
            auto found = dictionary->find(key);
            if (found == dictionary->end())
                throw std::out_of_range("the key is not in the map");
            return found->second;
        }
        void Set(const K& key, const V& value) { (*dictionary)[key] = value; }
        bool Contains(const K& key) const { return dictionary->find(key) != dictionary->end(); }

    private:
        friend class Map;
        std::unordered_map<K, V>* dictionary;
    };

    Map() : Forward(forward), Reverse(reverse) {}
    Map(const Map& other)
        : forward(other.forward), reverse(other.reverse), Forward(forward), Reverse(reverse) {}
    Map& operator=(const Map& other) {
        forward = other.forward;
        reverse = other.reverse;
        return *this;
    }

    // Adds to both dictionaries. A key already present on either side leaves the map unchanged and gives
    // false, so the two sides never disagree about a half-added pair.
    bool Add(const T1& t1, const T2& t2) {
        if (forward.contains(t1) || reverse.contains(t2))
            return false;
        forward.emplace(t1, t2);
        reverse.emplace(t2, t1);
        return true;
    }

    // Removes the key and its partner; false when the key is absent.
    bool RemoveForward(const T1& t1) {
        auto found = forward.find(t1);
        if (found == forward.end())
            return false;
        reverse.erase(found->second);
        forward.erase(found);
        return true;
    }
    bool RemoveReverse(const T2& t2) {
        auto found = reverse.find(t2);
        if (found == reverse.end())
            return false;
        forward.erase(found->second);
        reverse.erase(found);
        return true;
    }
    bool Remove(const T1& t1) requires(!std::same_as<T1, T2>) { return RemoveForward(t1); }
    bool Remove(const T2& t2) requires(!std::same_as<T1, T2>) { return RemoveReverse(t2); }

    size_t Count() const { return forward.size(); }
    void Clear() {
        forward.clear();
        reverse.clear();
    }

    // Enumerating a map enumerates the forward pairs.
    auto begin() const { return forward.begin(); }
    auto end() const { return forward.end(); }

private:
    std::unordered_map<T1, T2> forward;
    std::unordered_map<T2, T1> reverse;

public:
    Indexer<T1, T2> Forward;
    Indexer<T2, T1> Reverse;
};
