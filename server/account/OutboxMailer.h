// The one Mailer of this server: mails are stored in the outbox table, not sent; operators read them with
// `tovaro ctl server outbox`.
#pragma once

#include "server/account/Mailer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Server {

struct StoredMail {
    int64_t id = 0;
    Mail mail;
    int64_t createdAtMs = 0;
};

class OutboxMailer : public Mailer {
public:
    int64_t Send(SqlConnection& conn, const Mail& mail) override;

    // Newest first; only those to `to` when it is given.
    static std::vector<StoredMail> List(SqlConnection& conn, const std::optional<std::string>& to,
                                        int64_t limit = 200);
    static std::optional<StoredMail> Get(SqlConnection& conn, int64_t id);
    // Mails stored since `sinceMs` to this address, and for this device.
    static int64_t CountTo(SqlConnection& conn, const std::string& to, int64_t sinceMs);
    static int64_t CountFor(SqlConnection& conn, const std::string& device, int64_t sinceMs);
};

} // namespace Server
