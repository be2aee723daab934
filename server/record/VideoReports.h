// The boosts a player obtained by rewarded video in one level attempt, as the game reports them when the
// attempt ends, with the attempt's board seed and final score when the game sends them.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server::VideoReports {

struct VideoReport {
    int64_t id = 0;
    std::string device;
    int64_t level = 0;
    int64_t extraMoves = 0, extraTime = 0, bomb = 0, explodeArea = 0, freeMovie = 0;
    std::optional<int64_t> seed, score;
    int64_t createdAtMs = 0;
};

struct Filter {
    std::optional<std::string> device;
    std::optional<int64_t> level;
    int64_t limit = 1000;
};

void Add(SqlConnection& conn, const VideoReport& report);
// Latest first.
std::vector<VideoReport> List(SqlConnection& conn, const Filter& filter);

} // namespace Server::VideoReports
