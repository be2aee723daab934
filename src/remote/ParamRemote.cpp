#include "src/remote/ParamRemote.h"

#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Tovaro::Remote {

Engine::Result<RemoteDefaults> RemoteDefaults::Parse(const nlohmann::json& json, std::string_view source) {
    using R = Engine::Result<RemoteDefaults>;
    const std::string where(source);
    if (!json.is_object())
        return R::Fail(where + ": the remote defaults must be a JSON object");
    RemoteDefaults out;
    for (const char* list : {"paramRemoteInts", "paramRemoteStrings"}) {
        auto entries = json.find(list);
        if (entries == json.end())
            continue;
        if (!entries->is_array())
            return R::Fail(where + ": '" + list + "' must be an array");
        const bool ints = std::string_view(list) == "paramRemoteInts";
        for (size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            const std::string at = where + ": " + list + "[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
                entry["key"].get_ref<const std::string&>().empty())
                return R::Fail(at + ".key must be a non-empty text");
            const std::string key = entry["key"].get<std::string>();
            if (!entry.contains("value"))
                return R::Fail(at + ".value is missing");
            const nlohmann::json& value = entry["value"];
            if (ints) {
                if (!value.is_number_integer() ||
                    value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                    value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                    return R::Fail(at + ".value must be a 32-bit whole number");
                out.paramRemoteInts.push_back({key, static_cast<std::int32_t>(value.get<std::int64_t>())});
            } else {
                if (!value.is_string())
                    return R::Fail(at + ".value must be a text");
                out.paramRemoteStrings.push_back({key, value.get<std::string>()});
            }
        }
    }
    return out;
}

Engine::Result<RemoteDefaults> RemoteDefaults::LoadShipped() {
    auto json = Engine::Resources::LoadJson("Remote/RemoteConfigDefaults");
    if (!json)
        return Engine::Result<RemoteDefaults>::Fail(
            "the remote defaults (Remote/RemoteConfigDefaults) cannot "
            "be loaded: " +
            json.ErrorText());
    return Parse(*json, "Remote/RemoteConfigDefaults");
}

} // namespace Tovaro::Remote
