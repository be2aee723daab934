// The touches recorded on this device, in the order they ended: the content of the play-record file.
#pragma once

#include "src/record/ClickEvent.h"

#include <vector>

struct DataEvents {
    std::vector<ClickEvent> eventos;

    bool operator==(const DataEvents&) const = default;

    static constexpr std::string_view FullName = "DataEvents";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("eventos", &DataEvents::eventos));
    }
};
