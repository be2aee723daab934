// The settings asset "VersionSettings": the level-pack version shipped with the app.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "engine/record/Record.h"

namespace Tovaro::Data {

class VersionSettings {
public:
    std::int32_t levelversion = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("levelversion", &VersionSettings::levelversion));
    }

    // Loaded once by name from the resources and cached; throws std::runtime_error naming the asset when it
    // is missing or malformed.
    static VersionSettings& Instance();
    static void SetInstance(std::shared_ptr<VersionSettings> instance);
};

} // namespace Tovaro::Data
