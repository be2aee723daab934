// The log of operators' reveals of a registration's personal data: who, whose and when, one row each.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Server::Reveals {

struct Reveal {
    std::string device, operatorName;
    int64_t atMs = 0;
};

void Record(SqlConnection& conn, const std::string& device, const std::string& operatorName, int64_t nowMs);
std::vector<Reveal> Of(SqlConnection& conn, const std::string& device);

} // namespace Server::Reveals
