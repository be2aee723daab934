// What an operator tunes of registrations and their mails: the link's host, how long a link holds, and the
// daily mail caps that keep the server from being a spam relay.
#pragma once

#include <cstdint>
#include <string>

namespace Server {

struct AccountSettings {
    // Scheme and host (and path prefix) of the public site the confirmation link opens, "http://h:p/site".
    std::string siteHost;
    int64_t confirmHours = 48;
    // Mails at most per address and per device in any 24 hours; beyond, the mail is suppressed.
    int64_t mailsPerAddressPerDay = 5;
    int64_t mailsPerDevicePerDay = 10;
};

} // namespace Server
