/*
 * Turns a request body into name/value pairs or a refusal. Parse settles the media type first,
 * then hands a form to QueryString::ParsePairs or walks the members of a JSON object. The first
 * problem ends the work, and Refuse builds an answer that carries no pairs: 415 for a missing or
 * unsupported type, 400 for content that cannot be used.
 */
#include "server/http/BodyFields.h"

#include <nlohmann/json.hpp>

namespace Server {

namespace {

// "Application/JSON; charset=utf-8" -> "application/json"
std::string MediaType(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.remove_suffix(1);
    while (!type.empty() && type.front() == ' ')
        type.remove_prefix(1);
    std::string lower(type);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return lower;
}

BodyParse Refuse(int status, std::string error) {
    BodyParse parse;
    parse.status = status;
    parse.error = std::move(error);
    return parse;
}

} // namespace

BodyParse BodyFields::Parse(std::optional<std::string_view> contentType, std::string_view body) {
    // An empty body succeeds with no pairs whatever its Content-Type, so the type is demanded only
    // when there are bytes to interpret.
    if (body.empty())
        return {};
    if (!contentType)
        return Refuse(415, "the request body has no Content-Type");
    const std::string type = MediaType(*contentType);
    if (type == "application/x-www-form-urlencoded") {
        auto pairs = QueryString::ParsePairs(body);
        if (!pairs)
            return Refuse(400, "invalid percent-encoding in the form");
        BodyParse parse;
        parse.pairs = std::move(*pairs);
        return parse;
    }
    if (type != "application/json")
        return Refuse(415, "the request body is neither a form nor JSON");
    // The last argument turns exceptions off: broken text comes back as a discarded value and is
    // answered below.
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded())
        return Refuse(400, "the request body is not valid JSON");
    if (!document.is_object())
        return Refuse(400, "the request body is not a JSON object");
    BodyParse parse;
    for (const auto& [name, value] : document.items()) {
        if (value.is_null())
            continue;
        // 5 passes as "5", but 5.0 is held as floating point and falls through to the refusal.
        if (value.is_string())
            parse.pairs.emplace_back(name, value.get<std::string>());
        else if (value.is_number_integer())
            parse.pairs.emplace_back(name, value.dump());
        else if (value.is_boolean())
            parse.pairs.emplace_back(name, value.get<bool>() ? "true" : "false");
        else
            return Refuse(400, "field '" + name + "' is not a text, a whole number or true/false");
    }
    return parse;
}

} // namespace Server
