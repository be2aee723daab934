// The server's system status reply: whether a warning is on, its type and its title and text.
#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Tovaro::Networking {

struct SystemData {
    struct Data {
        std::string title;
        std::string text;
    };

    bool success = false;
    std::string type;
    Data data;

    // Member names are matched exactly; missing members keep their defaults. Text that is empty, not a
    // JSON object, or has a member of the wrong type fails.
    static Engine::Result<SystemData> FromJsonText(std::string_view body);
    // The data record as one log line: {"title":"...","text":"..."}.
    std::string DataToLogText() const;
};

} // namespace Tovaro::Networking
