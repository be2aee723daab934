// The answer to one signed callback: booked (or recorded), a repeat of one already taken, or refused.
#pragma once

#include <cstdint>
#include <string>

namespace Server {

struct CallbackOutcome {
    enum class Kind { Taken, Repeat, Refused } kind = Kind::Refused;
    int64_t booked = 0;
    int status = 400; // the HTTP status of a refusal: 403 for a signature or time, 404 for an unknown record
    std::string error;

    static CallbackOutcome Refuse(int status, std::string error) {
        return {Kind::Refused, 0, status, std::move(error)};
    }
    bool Success() const { return kind != Kind::Refused; }
};

} // namespace Server
