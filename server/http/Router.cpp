#include "server/http/Router.h"

#include <charconv>
#include <stdexcept>

namespace Server {

ParamSpec ParamSpec::Text(std::string name, size_t maxLength, std::string allowed) {
    ParamSpec spec;
    spec.name = std::move(name);
    spec.kind = ParamKind::Text;
    spec.maxLength = maxLength;
    spec.allowed = std::move(allowed);
    return spec;
}

ParamSpec ParamSpec::Integer(std::string name, int64_t minValue, int64_t maxValue) {
    ParamSpec spec;
    spec.name = std::move(name);
    spec.kind = ParamKind::Integer;
    spec.maxLength = 20;
    spec.minValue = minValue;
    spec.maxValue = maxValue;
    return spec;
}

ParamSpec ParamSpec::Choice(std::string name, std::vector<std::string> choices) {
    ParamSpec spec;
    spec.name = std::move(name);
    spec.kind = ParamKind::Enumeration;
    spec.choices = std::move(choices);
    return spec;
}

const std::string& Params::Text(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end())
        throw std::logic_error("parameter not declared: " + name);
    return it->second;
}

int64_t Params::Integer(const std::string& name) const {
    const std::string& text = Text(name);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Router::Add(Route route) {
    std::string path = route.path;
    routes.insert_or_assign(std::move(path), std::move(route));
}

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

std::optional<std::string> CheckText(const ParamSpec& spec, const std::string& value) {
    if (value.size() < spec.minLength)
        return value.empty()
                   ? "parameter '" + spec.name + "' is empty"
                   : "parameter '" + spec.name + "' is shorter than " + std::to_string(spec.minLength);
    if (value.size() > spec.maxLength)
        return "parameter '" + spec.name + "' is longer than " + std::to_string(spec.maxLength) + " bytes";
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        bool ok =
            spec.allowed.empty() ? (byte >= 0x20 && byte != 0x7f) : spec.allowed.find(c) != std::string::npos;
        if (!ok)
            return "parameter '" + spec.name + "' holds a character that is not allowed";
    }
    return std::nullopt;
}

std::optional<std::string> CheckInteger(const ParamSpec& spec, const std::string& value) {
    if (value.empty())
        return "parameter '" + spec.name + "' is empty";
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars takes no leading '+'; a sign must be '-' and a digit must follow.
    int64_t number = 0;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec == std::errc::result_out_of_range || value.size() > 20)
        return "parameter '" + spec.name + "' is out of range";
    if (ec != std::errc{} || ptr != last)
        return "parameter '" + spec.name + "' is not a whole number";
    if (number < spec.minValue || number > spec.maxValue)
        return "parameter '" + spec.name + "' is out of range (" + std::to_string(spec.minValue) + " to " +
               std::to_string(spec.maxValue) + ")";
    return std::nullopt;
}

} // namespace

std::optional<std::string> Router::Validate(const Route& route,
                                            const std::vector<std::pair<std::string, std::string>>& pairs,
                                            Params& out) {
    for (const ParamSpec& spec : route.params) {
        const std::string* found = nullptr;
        for (const auto& [name, value] : pairs) {
            if (name != spec.name)
                continue;
            if (found)
                return "parameter '" + spec.name + "' is repeated";
            found = &value;
        }
        if (!found) {
            if (spec.required)
                return "missing parameter '" + spec.name + "'";
            continue;
        }
        std::optional<std::string> error;
        switch (spec.kind) {
        case ParamKind::Text:
            error = CheckText(spec, *found);
            break;
        case ParamKind::Integer:
            error = CheckInteger(spec, *found);
            break;
        case ParamKind::Enumeration: {
            bool known = false;
            for (const auto& choice : spec.choices)
                known = known || choice == *found;
            if (!known)
                error = "parameter '" + spec.name + "' is not one of the accepted values";
            break;
        }
        }
        if (error)
            return error;
        out.Set(spec.name, *found);
    }
    return std::nullopt;
}

} // namespace Server
