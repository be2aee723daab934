#include "src/ads/RemoteValues.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Ads {

namespace {
std::shared_ptr<IRemoteValues>& Held() {
    static std::shared_ptr<IRemoteValues> values;
    return values;
}
} // namespace

std::shared_ptr<DefaultRemoteValues> DefaultRemoteValues::Load() {
    std::map<std::string, int64_t, std::less<>> values;
    auto json = Engine::Resources::LoadJson("Ads/RemoteDefaults");
    if (!json || !json->is_object()) {
        Engine::Log::Error("Ads/RemoteDefaults: " +
                           (json ? std::string("not a JSON object") : json.ErrorText()));
        return std::make_shared<DefaultRemoteValues>(std::move(values));
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer())
            values[key] = value.get<int64_t>();
        else
            Engine::Log::Error("Ads/RemoteDefaults: \"" + key + "\" is not a whole number");
    }
    return std::make_shared<DefaultRemoteValues>(std::move(values));
}

int64_t DefaultRemoteValues::GetValueLong(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

IRemoteValues& RemoteValues::Current() {
    if (!Held())
        Held() = DefaultRemoteValues::Load();
    return *Held();
}

void RemoteValues::Set(std::shared_ptr<IRemoteValues> values) {
    Held() = std::move(values);
}

} // namespace Tovaro::Ads
