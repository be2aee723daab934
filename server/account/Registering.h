// One registration as the game sends it: checked, stored, and answered with a confirmation mail unless the
// address is confirmed already or the day's mail caps are reached.
#pragma once

#include "server/account/AccountSettings.h"
#include "server/account/Registrations.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

class Mailer;
class SqlConnection;

namespace Registering {

// The first field that fails its check, with the reason; nothing when every field is valid.
std::optional<std::string> Check(const Registrations::Registration& registration, int64_t nowMs);

struct Outcome {
    bool mailed = false;
    bool suppressed = false;       // a cap held the mail back
    bool alreadyConfirmed = false; // the same, confirmed address again: no mail needed
    int64_t mailId = 0;
};

// Stores the (checked) registration and mails `token`'s link when it is needed and allowed. The token comes
// from the caller so a replayed write mails the same link.
Outcome Register(SqlConnection& conn, Mailer& mailer, const AccountSettings& settings,
                 const Registrations::Registration& registration, const std::string& token, int64_t nowMs);

// The link a token's mail carries.
std::string ConfirmLink(const AccountSettings& settings, const std::string& token);

} // namespace Registering

} // namespace Server
