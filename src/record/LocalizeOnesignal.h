// The recording switch reply: whether the server understood, and whether this device records.
#pragma once

#include "engine/record/Record.h"

#include <tuple>

struct LocalizeOnesignal {
    bool success = false;
    bool status = false;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &LocalizeOnesignal::success),
                               Engine::MakeField("status", &LocalizeOnesignal::status));
    }
};
