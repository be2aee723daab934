// Sends the server's mails. The write that asks for a mail hands over its connection, so a mail exists
// exactly when that write commits: the outbox stores it there; an SMTP sender would queue it there and
// deliver after the commit. One new class, and nothing else changes.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <string>

namespace Server {

struct Mail {
    std::string device; // who asked for it
    std::string to;     // a checked address: no CR or LF can reach a header
    std::string subject;
    std::string body;
    std::string link; // the link the body carries, kept apart for operators and tests
    int64_t atMs = 0; // the server clock's time of the write that asked for it
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Returns the mail's id.
    virtual int64_t Send(SqlConnection& conn, const Mail& mail) = 0;
};

} // namespace Server
