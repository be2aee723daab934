// The IP geolocation stand-in: what the service answers a caller, by its address or else for any address,
// as an operator set it; the server's own country lookup reads the same answers.
#pragma once

#include <optional>
#include <string>

namespace Server {

class SqlConnection;

struct GeoAnswer {
    // Code: the country code; Empty: the member with an empty text; Fail: an error status; Silent: no answer.
    enum class Mode { Code, Empty, Fail, Silent };
    Mode mode = Mode::Code;
    std::string code = "BR";
};

namespace GeoAnswers {

// An empty address sets the answer for every address that has none of its own.
void Set(SqlConnection& conn, const std::string& address, const GeoAnswer& answer);
// The answer for that address, else the one for any address, else the code BR.
GeoAnswer For(SqlConnection& conn, const std::string& address);
// The answer set for exactly that address ("" for any), if one is.
std::optional<GeoAnswer> SetFor(SqlConnection& conn, const std::string& address);

// The address part of a request's remote "address:port" ("[::1]:5000" gives "::1").
std::string AddressOf(const std::string& remote);

const char* ModeName(GeoAnswer::Mode mode);

} // namespace GeoAnswers

} // namespace Server
