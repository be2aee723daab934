// The persisted synchronisation state of a value mirrored on the server.
#pragma once

#include "engine/record/Record.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Tovaro::Data {

enum class DataStatus : std::int32_t { NoInicialized = 0, FailedLastUpdated = 1, IsUpdated = 2 };

} // namespace Tovaro::Data

template <> struct Engine::EnumNames<Tovaro::Data::DataStatus> {
    using S = Tovaro::Data::DataStatus;
    static constexpr std::array values{std::pair{S::NoInicialized, "NoInicialized"},
                                       std::pair{S::FailedLastUpdated, "FailedLastUpdated"},
                                       std::pair{S::IsUpdated, "IsUpdated"}};
};
