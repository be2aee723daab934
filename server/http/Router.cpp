/*
 * Holds the routes by path and checks a request's arguments against the rules of its route. Rules
 * are built with the ParamRule factories and stored through Add; Find looks a path up, and
 * Validate copies accepted values into Params as text. Params::Integer converts that text again
 * without checking it, so it depends on Validate having run with an Integer rule for the name.
 */
#include "server/http/Router.h"

#include <charconv>
#include <stdexcept>

namespace Server {

ParamRule ParamRule::Text(std::string name, size_t maxLength, std::string allowed) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Text;
    rule.maxLength = maxLength;
    rule.allowed = std::move(allowed);
    return rule;
}

ParamRule ParamRule::Integer(std::string name, int64_t minValue, int64_t maxValue) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Integer;
    // Twenty characters hold the longest int64_t, "-9223372036854775808". CheckInteger has the
    // same figure written out and does not read this field.
    rule.maxLength = 20;
    rule.minValue = minValue;
    rule.maxValue = maxValue;
    return rule;
}

ParamRule ParamRule::Choice(std::string name, std::vector<std::string> choices) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Enumeration;
    rule.choices = std::move(choices);
    return rule;
}

// Throws for a name without a value. That includes an optional parameter the request left out, so
// ask Has before reading one of those.
const std::string& Params::Text(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end())
        throw std::logic_error("parameter not declared: " + name);
    return it->second;
}

int64_t Params::Integer(const std::string& name) const {
    const std::string& text = Text(name);
    int64_t value = 0;
    // The outcome is not looked at: text that is no number leaves the 0 from above.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Router::Add(Route route) {
    // The key is copied out first because the next statement moves the route. A second route with
    // the same path replaces the earlier one.
    std::string path = route.path;
    routes.insert_or_assign(std::move(path), std::move(route));
}

// The pointer refers into the map. It stays valid while other routes are added, but an Add for the
// same path changes the route behind it.
const Route* Router::Find(std::string_view path) const {
    auto it = routes.find(path);
    return it == routes.end() ? nullptr : &it->second;
}

std::vector<std::string> Router::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, route] : routes)
        paths.push_back(path);
    return paths;
}

namespace {

// Returns nullopt when the value fits, as CheckInteger does. Lengths count bytes, so an accented
// letter in UTF-8 can use up two.
std::optional<std::string> CheckText(const ParamRule& rule, const std::string& value) {
    if (value.size() < rule.minLength)
        return value.empty()
                   ? "parameter '" + rule.name + "' is empty"
                   : "parameter '" + rule.name + "' is shorter than " + std::to_string(rule.minLength);
    if (value.size() > rule.maxLength)
        return "parameter '" + rule.name + "' is longer than " + std::to_string(rule.maxLength) + " bytes";
    for (char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the 0x20 test
        // without this cast.
        auto byte = static_cast<unsigned char>(c);
        bool ok =
            rule.allowed.empty() ? (byte >= 0x20 && byte != 0x7f) : rule.allowed.find(c) != std::string::npos;
        if (!ok)
            return "parameter '" + rule.name + "' holds a character that is not allowed";
    }
    return std::nullopt;
}

std::optional<std::string> CheckInteger(const ParamRule& rule, const std::string& value) {
    if (value.empty())
        return "parameter '" + rule.name + "' is empty";
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars takes no leading '+'; a sign must be '-' and a digit must follow.
    int64_t number = 0;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec == std::errc::result_out_of_range || value.size() > 20)
        return "parameter '" + rule.name + "' is out of range";
    // A ptr short of last means trailing characters: "12x" stops at the 'x' and is refused.
    if (ec != std::errc{} || ptr != last)
        return "parameter '" + rule.name + "' is not a whole number";
    if (number < rule.minValue || number > rule.maxValue)
        return "parameter '" + rule.name + "' is out of range (" + std::to_string(rule.minValue) + " to " +
               std::to_string(rule.maxValue) + ")";
    return std::nullopt;
}

} // namespace

// Walks the rules, not the pairs: the first failing rule decides the error, and a parameter that
// no rule names is ignored. Values accepted before a failure are already in out, so out is
// complete only when nullopt comes back.
std::optional<std::string> Router::Validate(const Route& route,
                                            const std::vector<std::pair<std::string, std::string>>& pairs,
                                            Params& out) {
    for (const ParamRule& rule : route.params) {
        const std::string* found = nullptr;
        for (const auto& [name, value] : pairs) {
            // The scan goes on after a match, so a duplicate is refused instead of one of the two
            // values winning silently.
            if (name != rule.name)
                continue;
            if (found)
                return "parameter '" + rule.name + "' is repeated";
            found = &value;
        }
        if (!found) {
            if (rule.required)
                return "missing parameter '" + rule.name + "'";
            // Nothing is stored for an absent optional parameter, which is how Has can tell it
            // from a given one.
            continue;
        }
        std::optional<std::string> error;
        switch (rule.kind) {
        case ParamKind::Text:
            error = CheckText(rule, *found);
            break;
        case ParamKind::Integer:
            error = CheckInteger(rule, *found);
            break;
        case ParamKind::Enumeration: {
            bool known = false;
            for (const auto& choice : rule.choices)
                known = known || choice == *found;
            if (!known)
                error = "parameter '" + rule.name + "' is not one of the accepted values";
            break;
        }
        }
        if (error)
            return error;
        out.Set(rule.name, *found);
    }
    return std::nullopt;
}

} // namespace Server
