// A text field of a component that is either a localized text id or a literal text.
#pragma once

#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tovaro::Localization {

struct TextId {
    bool localizeId = true;
    std::int32_t id = 0;
    std::string notLocalizeValue;

    static TextId Localized(std::int32_t id) { return TextId{true, id, {}}; }
    static TextId Literal(std::string value) { return TextId{false, 0, std::move(value)}; }

    // The localized text of `id`, or `notLocalizeValue` (without any lookup) when not localized.
    std::string GetString() const;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::MakeField("localizeId", &TextId::localizeId),
            Engine::MakeField("id", &TextId::id),
            Engine::MakeField("notLocalizeValue", &TextId::notLocalizeValue),
        };
    }
};

} // namespace Tovaro::Localization
