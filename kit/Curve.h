// A curve of values over time through keys joined by straight lines, as a setting the kit's motion reads.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Kit::View {

struct Curve {
    // (time, value) pairs in rising time; before the first key the first value holds, after the last the
    // last.
    std::vector<std::pair<float, float>> keys;

    static Curve Linear(float t0, float v0, float t1, float v1) { return Curve{{{t0, v0}, {t1, v1}}}; }

    float Evaluate(float t) const {
        if (keys.empty())
            return 0;
        if (t <= keys.front().first)
            return keys.front().second;
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                const auto& [t0, v0] = keys[i - 1];
                const auto& [t1, v1] = keys[i];
                return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
            }
        return keys.back().second;
    }
};

} // namespace Kit::View
