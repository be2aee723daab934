// The seasonal event whose pictures the event-themed sprite table shows.
#pragma once

#include "engine/record/Record.h"

#include <array>
#include <utility>

namespace Tovaro::Localization {

enum class TypeEvent { Classic = 0, Halloween = 1 };

} // namespace Tovaro::Localization

namespace Engine {

template <> struct EnumNames<Tovaro::Localization::TypeEvent> {
    static constexpr std::array values{
        std::pair{Tovaro::Localization::TypeEvent::Classic, "Classic"},
        std::pair{Tovaro::Localization::TypeEvent::Halloween, "Halloween"},
    };
};

} // namespace Engine
