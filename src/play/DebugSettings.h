// The development settings asset "Scriptable/DebugSettings"; AI lets a built-in bot play every level.
#pragma once

namespace Tovaro {

struct DebugSettings {
    bool AI = false;
    // A missing or unreadable asset gives the defaults (a warning is logged for an unreadable one).
    static DebugSettings Load();
};

} // namespace Tovaro
