// Each device's country as the game reported it, with the time and the country the server's own lookup
// found for the address the report came from; the address itself is not kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

class SqlConnection;

struct DeviceCountry {
    std::string device;
    std::string country;                      // a country code or "NONE"
    std::optional<std::string> lookupCountry; // none when the lookup gave no country
    int64_t reportedAtMs = 0;

    // The game and the lookup name different countries (a lookup without a country is no mismatch).
    bool Mismatch() const { return lookupCountry && *lookupCountry != country; }
};

namespace DeviceCountries {

// The latest report replaces the one before.
void Record(SqlConnection& conn, const DeviceCountry& report);
std::optional<DeviceCountry> Of(SqlConnection& conn, const std::string& device);

} // namespace DeviceCountries

} // namespace Server
