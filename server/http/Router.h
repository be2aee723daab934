// The table of routes: each path declares its query parameters with types and limits, and its handler.
#pragma once

#include "server/http/Reply.h"

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

enum class ParamKind { Text, Integer, Enumeration };

struct ParamRule {
    std::string name;
    ParamKind kind = ParamKind::Text;
    bool required = true;
    size_t minLength = 1;
    size_t maxLength = 128;
    // Text: every byte must be one of these; empty means any printable ASCII or UTF-8 byte (never a control).
    std::string allowed;
    int64_t minValue = INT32_MIN;
    int64_t maxValue = INT32_MAX;
    std::vector<std::string> choices;

    static ParamRule Text(std::string name, size_t maxLength, std::string allowed = {});
    static ParamRule Integer(std::string name, int64_t minValue = INT32_MIN, int64_t maxValue = INT32_MAX);
    static ParamRule Choice(std::string name, std::vector<std::string> choices);
    ParamRule Optional() && {
        required = false;
        return std::move(*this);
    }
    ParamRule MinLength(size_t n) && {
        minLength = n;
        return std::move(*this);
    }
};

// The validated arguments of one request.
class Params {
public:
    const std::string& Text(const std::string& name) const;
    int64_t Integer(const std::string& name) const;
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    void Set(std::string name, std::string value) { values[std::move(name)] = std::move(value); }

private:
    std::map<std::string, std::string> values;
};

struct RequestContext {
    std::string remote;
};

using Handler = std::function<boost::asio::awaitable<Reply>(const Params&, const RequestContext&)>;

struct Route {
    std::string path;
    std::vector<ParamRule> params;
    Handler handler;
};

class Router {
public:
    void Add(Route route);
    const Route* Find(std::string_view path) const;
    // Checks the decoded query pairs against the route; the error text names the parameter.
    static std::optional<std::string>
    Validate(const Route& route, const std::vector<std::pair<std::string, std::string>>& pairs, Params& out);
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, Route, std::less<>> routes;
};

// Device identifiers, invite codes, ledger types: letters, digits and a few separators.
inline constexpr std::string_view kIdentifierChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:";

} // namespace Server
