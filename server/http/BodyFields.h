// Reads the fields of a request body, a form (application/x-www-form-urlencoded) or a JSON object, into the
// same name/value pairs a query gives, so one set of parameter rules checks all three.
#pragma once

#include "server/http/QueryString.h"

#include <optional>
#include <string>
#include <string_view>

namespace Server {

struct BodyParse {
    QueryPairs pairs;
    int status = 0;    // 400 or 415 when refused
    std::string error; // empty on success
};

class BodyFields {
public:
    // A JSON member becomes its text: a string as it is, a whole number in decimal, true or false; null
    // leaves the field absent. Nested objects, arrays and fractions are refused by name.
    static BodyParse Parse(std::optional<std::string_view> contentType, std::string_view body);
};

} // namespace Server
