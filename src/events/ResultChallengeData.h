// The server's daily challenge for this device: its id, texts, the points it pays and its link.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tovaro::Events {

struct ResultChallengeData {
    bool success = false;
    std::int32_t reference_id = 0;
    std::string title;
    std::string description;
    std::int32_t points = 0;
    std::string url;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultChallengeData::success),
                               Engine::MakeField("reference_id", &ResultChallengeData::reference_id),
                               Engine::MakeField("title", &ResultChallengeData::title),
                               Engine::MakeField("description", &ResultChallengeData::description),
                               Engine::MakeField("points", &ResultChallengeData::points),
                               Engine::MakeField("url", &ResultChallengeData::url));
    }
};

} // namespace Tovaro::Events
