// The registration of each device (name, e-mail, postal code, birth date, gender) and whether its current
// e-mail is confirmed.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server::Registrations {

struct Registration {
    std::string device;
    std::string name, email, cep, birthDate, gender;
    std::optional<int64_t> confirmedAtMs;
    int64_t createdAtMs = 0, updatedAtMs = 0;
};

// Stores or overwrites the device's registration. A new e-mail (any change, letter case included) resets
// the confirmation and makes the links sent to the old one worthless. True when the e-mail changed.
bool Put(SqlConnection& conn, const Registration& registration, int64_t nowMs);
std::optional<Registration> Get(SqlConnection& conn, const std::string& device);
// Marks the device's current e-mail confirmed, when it is still `email`; false otherwise.
bool Confirm(SqlConnection& conn, const std::string& device, const std::string& email, int64_t nowMs);
int64_t Count(SqlConnection& conn);

} // namespace Server::Registrations
