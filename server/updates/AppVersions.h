// The update service's stand-in: the latest version of the app that the service offers, none, or an outage
// an operator switched on to see the game cope with it.
#pragma once

#include <string>

namespace Server {

class SqlConnection;

struct LatestAppVersion {
    enum class Mode { None, Version, Fail };
    Mode mode = Mode::None;
    std::string version; // a version Common::AppVersion reads, when mode is Version
};

namespace AppVersions {

// Throws std::invalid_argument for a Version mode whose text is no version, so nothing malformed is served.
void SetLatest(SqlConnection& conn, const LatestAppVersion& latest);
// None until an operator sets one.
LatestAppVersion Latest(SqlConnection& conn);

} // namespace AppVersions

} // namespace Server
