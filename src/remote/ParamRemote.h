// The default values of the remote parameters, as set where the scene is composed: integers and texts.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tovaro::Remote {

struct ParamRemoteInt {
    std::string key;
    std::int32_t value = 0;
};

struct ParamRemoteString {
    std::string key;
    std::string value;
};

struct RemoteDefaults {
    std::vector<ParamRemoteInt> paramRemoteInts;
    std::vector<ParamRemoteString> paramRemoteStrings;

    // {"paramRemoteInts": [{"key": K, "value": N}], "paramRemoteStrings": [{"key": K, "value": T}]}; the
    // error names the source, the entry and the field. Keys given twice are kept, for the manager's rule.
    static Engine::Result<RemoteDefaults> Parse(const nlohmann::json& json, std::string_view source);
    // From the resources, "Remote/RemoteConfigDefaults".
    static Engine::Result<RemoteDefaults> LoadShipped();
};

} // namespace Tovaro::Remote
