// Engine::DateTime in object files: .NET's 64-bit form, ticks with the kind in the two top bits.
#pragma once

#include "engine/record/NrbfTypes.h"
#include "engine/time/DateTime.h"

template <> struct Engine::NrbfDate<Engine::DateTime> {
    static std::int64_t ToData(const DateTime& value) {
        return value.Ticks() | (static_cast<std::int64_t>(value.Kind()) << 62);
    }
    // Out-of-range ticks throw std::out_of_range, which the decoder reports as an error.
    static DateTime FromData(std::int64_t data) {
        const std::int64_t ticks = data & 0x3FFFFFFFFFFFFFFF;
        const auto kindBits = static_cast<std::uint64_t>(data) >> 62;
        return DateTime(ticks, kindBits == 1   ? DateTimeKind::Utc
                               : kindBits >= 2 ? DateTimeKind::Local
                                               : DateTimeKind::Unspecified);
    }
};
