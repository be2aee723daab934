// A level map held in memory: stands in for the board kit's map where none is loaded (tests, tools).
#pragma once

#include "src/wallet/ILevelMap.h"

#include <map>

namespace Tovaro {

class InMemoryLevelMap : public ILevelMap {
public:
    int GetStars(int level) const override {
        auto it = stars.find(level);
        return it == stars.end() ? 0 : it->second;
    }
    void CompleteLevel(int level, int count) override { stars[level] = count; }

    std::map<int, int> stars;
};

} // namespace Tovaro
