// Time-based unique texts: the suffix of one-off entries in the server's points ledger.
#pragma once

#include <functional>
#include <string>

namespace Tovaro {

class HashUtilitys {
public:
    // 32 lowercase hexadecimal digits. The server books a one-off entry once, so two calls in the same
    // second must still differ: the date-time text is hashed with a per-process counter and random bytes.
    static std::string GenerateHash();

    // The local date and time in the current culture's default form (Engine::WallClock); replaceable.
    static void SetDateTimeSource(std::function<std::string()> source);
};

} // namespace Tovaro
