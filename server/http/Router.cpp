/*
 * Keeps a table of routes and carries a request from its target to a handler's reply. Add checks a
 * route and stores its path as segments. Dispatch has Resolve decode the path, choose an entry
 * through Match and check the parameters, then runs the handler and notes what the access log may
 * show. Find does the same matching from the request's target and method alone. The route pointers
 * that Match and Find return point into the router's own table, so they must not outlive it.
 */
#include "server/http/Router.h"

#include "server/http/BodyFields.h"
#include "server/http/Html.h"
#include "server/http/QueryString.h"
#include "server/log/Log.h"

#include "common/PercentEncoding.h"

#include <set>
#include <stdexcept>

namespace Server {

namespace {

// The raw path split at '/', so an encoded "%2F" stays inside its segment and is refused there.
std::vector<std::string_view> RawSegments(std::string_view path) {
    // "/a/b" gives "", "a" and "b". A trailing slash adds an empty last segment, so "/a/" and "/a"
    // are different paths.
    std::vector<std::string_view> segments;
    size_t at = 0;
    for (;;) {
        size_t slash = path.find('/', at);
        segments.push_back(
            path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (slash == std::string_view::npos)
            return segments;
        at = slash + 1;
    }
}

// Decodes each segment; refuses one that would change the path's meaning once decoded.
std::string DecodeSegments(std::string_view rawPath, std::vector<std::string>& out) {
    for (std::string_view raw : RawSegments(rawPath)) {
        auto decoded = Common::PercentEncoding::Decode(raw, Common::PercentEncoding::Plus::Space);
        if (!decoded)
            return "invalid percent-encoding in the path";
        if (decoded->find('/') != std::string::npos)
            return "a path segment holds an encoded '/'";
        if (decoded->find('\0') != std::string::npos)
            return "a path segment holds a NUL byte";
        // Compared after decoding, so "%2e%2e" is refused just like "..".
        if (*decoded == ".." || *decoded == ".")
            return "the path holds a '" + *decoded + "' segment";
        out.push_back(std::move(*decoded));
    }
    return {};
}

// "{}" counts as a parameter segment too; Add then refuses it, because no declared parameter can
// have an empty name.
bool IsParamSegment(std::string_view segment) {
    return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

const char* MethodName(Method method) {
    return method == Method::Get ? "GET" : method == Method::Post ? "POST" : "?";
}

} // namespace

Reply Router::ErrorReply(ReplyKind kind, int status, const std::string& error) {
    if (kind == ReplyKind::Html)
        return Reply::Html(status, HtmlTemplate::ErrorPage(status, error));
    return Reply::Error(status, error);
}

// Throws std::logic_error on a faulty declaration. The table changes only on the last line, so a
// refused route leaves it as it was. Because fail throws, later steps can rely on earlier checks,
// such as one shape for each parameter.
void Router::Add(Route route) {
    const std::string name = std::string(MethodName(route.method)) + " " + route.path;
    auto fail = [&](const std::string& why) { throw std::logic_error("route " + name + ": " + why); };
    if (route.path.empty() || route.path[0] != '/')
        fail("the path must start with '/'");
    if (route.method == Method::Other)
        fail("routes are GET or POST");
    if (!route.invoke)
        fail("no handler");
    if (route.shapes.size() != route.params.size())
        fail("every parameter needs the member that receives it");
    if (route.method == Method::Get && route.body.cap > 0)
        fail("a GET route takes no body");
    std::set<std::string> names;
    for (size_t i = 0; i < route.params.size(); ++i) {
        const ParamRule& rule = route.params[i];
        if (std::string error = rule.DeclarationError(); !error.empty())
            fail(error);
        if (!names.insert(rule.name).second)
            fail("parameter '" + rule.name + "' is declared twice");
        const FieldShape& shape = route.shapes[i];
        // The setter made by Bind skips a value of another type without a word, so a mismatch let
        // through here would leave the handler's member at its default on each request.
        if (shape.integer != (rule.kind == ParamKind::Integer))
            fail("parameter '" + rule.name + "' is declared " +
                 (rule.kind == ParamKind::Integer ? "a whole number" : "text") + " but received as " +
                 (shape.integer ? "a whole number" : "text"));
        // A plain member could not show that an optional parameter was absent, so both sides must
        // agree.
        if (shape.optional == rule.required)
            fail("parameter '" + rule.name + "' is " + (rule.required ? "required" : "optional") +
                 " but received as " + (shape.optional ? "optional" : "required"));
    }
    Entry entry;
    std::set<std::string> inPath;
    bool first = true;
    for (std::string_view segment : RawSegments(route.path)) {
        if (first) {
            first = false; // the empty text before the leading '/'
            // This placeholder keeps the indexes in line with a request's segments, which also
            // begin with an empty one.
            entry.segments.push_back({});
            continue;
        }
        Segment part;
        if (IsParamSegment(segment)) {
            std::string param(segment.substr(1, segment.size() - 2));
            for (size_t i = 0; i < route.params.size(); ++i)
                if (route.params[i].name == param)
                    part.param = static_cast<int>(i);
            if (part.param < 0)
                fail("segment {" + param + "} names no declared parameter");
            // A path that matches has a value for each of its segments, so an optional one could
            // never be absent.
            if (!route.params[static_cast<size_t>(part.param)].required)
                fail("segment {" + param + "} must be a required parameter");
            if (!inPath.insert(param).second)
                fail("segment {" + param + "} appears twice");
        } else {
            // Literals are compared with decoded request segments. A literal "a%20b" would miss a
            // request for "/a%20b", whose segment decodes to "a b".
            if (segment.find_first_of("{}%") != std::string_view::npos)
                fail("a literal segment holds '{', '}' or '%'");
            part.literal = std::string(segment);
        }
        entry.segments.push_back(std::move(part));
    }
    for (const Entry& other : entries) {
        if (other.route.method != route.method || other.segments.size() != entry.segments.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < entry.segments.size() && same; ++i) {
            const Segment& a = entry.segments[i];
            const Segment& b = other.segments[i];
            // Parameter names do not matter: "/a/{x}" and "/a/{y}" collide, since they match the
            // same requests. "/a/{x}" and "/a/b" may stand together, as Match prefers the literal
            // one.
            same = (a.param >= 0) == (b.param >= 0) && (a.param >= 0 || a.literal == b.literal);
        }
        if (same)
            fail("another route has the same method and path");
    }
    entry.route = std::move(route);
    entries.push_back(std::move(entry));
}

// Returns a fully literal match at once, otherwise the first matching pattern in the order of Add.
// For "/a/b/c", "/a/{x}/c" and "/a/b/{y}" are equals and the earlier one wins. otherMethod is only
// ever set to true, so the caller must start it at false, and it means something only when the
// result is null.
const Router::Entry* Router::Match(const std::vector<std::string>& segments, Method method,
                                   bool& otherMethod) const {
    const Entry* found = nullptr;
    for (const Entry& entry : entries) {
        if (entry.segments.size() != segments.size())
            continue;
        bool matches = true;
        for (size_t i = 0; i < segments.size() && matches; ++i)
            matches = entry.segments[i].param >= 0 || entry.segments[i].literal == segments[i];
        if (!matches)
            continue;
        if (entry.route.method != method) {
            otherMethod = true;
            continue;
        }
        // A literal route wins over a pattern that also matches.
        bool literal = true;
        for (const Segment& s : entry.segments)
            literal = literal && s.param < 0;
        if (literal)
            return &entry;
        if (!found)
            found = &entry;
    }
    return found;
}

// Null stands for a malformed path as well as for no match; Resolve is what tells these apart and
// words the reply.
const Route* Router::Find(const Request& head) const {
    std::string_view target = head.target;
    std::vector<std::string> segments;
    if (!DecodeSegments(target.substr(0, target.find_first_of("?#")), segments).empty())
        return nullptr;
    bool otherMethod = false;
    const Entry* entry = Match(segments, head.method, otherMethod);
    return entry ? &entry->route : nullptr;
}

std::vector<std::string> Router::Paths() const {
    // The set merges a path served by both GET and POST into one and returns the paths sorted.
    std::set<std::string> paths;
    for (const Entry& entry : entries)
        paths.insert(entry.route.path);
    return {paths.begin(), paths.end()};
}

// Starts out refused, so each early return from Resolve is a refusal until its last lines clear
// the flag. On success, values holds one element for each declared parameter, in the order of
// declaration.
struct Router::Resolved {
    const Entry* entry = nullptr;
    std::vector<ParamValue> values;
    Reply refusal; // when entry is null or a check failed
    bool refused = true;
    std::string loggedPath = "-";
};

Router::Resolved Router::Resolve(const Request& request) const {
    Resolved out;
    QueryParse parsed = QueryString::Parse(request.target);
    if (!parsed.error.empty()) {
        out.refusal = Reply::Error(400, parsed.error);
        return out;
    }
    out.loggedPath = parsed.path.empty() ? "-" : parsed.path;
    std::string_view target = request.target;
    std::vector<std::string> segments;
    // The segments are decoded from the raw target, not taken from parsed.path: once the whole
    // path is decoded, an escaped "%2F" can no longer be told from a real separator.
    if (std::string error = DecodeSegments(target.substr(0, target.find_first_of("?#")), segments);
        !error.empty()) {
        out.refusal = Reply::Error(400, error);
        return out;
    }
    bool otherMethod = false;
    const Entry* entry = Match(segments, request.method, otherMethod);
    if (!entry) {
        if (otherMethod) {
            out.refusal = Reply::Error(405, "method " + request.methodText + " is not served on this path");
            std::string allowed;
            // Asks Match again for each method that can be served, so a PUT to a path with both
            // kinds of route gets "GET, POST".
            for (Method m : {Method::Get, Method::Post}) {
                bool other = false;
                if (Match(segments, m, other))
                    allowed += std::string(allowed.empty() ? "" : ", ") + MethodName(m);
            }
            out.refusal.SetHeader("Allow", allowed);
        } else {
            out.refusal = Reply::Error(404, "unknown endpoint");
        }
        return out;
    }
    const Route& route = entry->route;
    // Returns a copy of out as it stands, with refused still true. From here on errors take the
    // form the route asks for, JSON or HTML.
    auto refuse = [&](int status, const std::string& error) {
        out.refusal = ErrorReply(route.kind, status, error);
        return out;
    };
    // The logged path names personal segments instead of giving them.
    std::string logged;
    // Starts at 1 to pass the empty first segment. This has to come before the first refuse,
    // because a refusal carries loggedPath as well.
    for (size_t i = 1; i < segments.size(); ++i) {
        const Segment& s = entry->segments[i];
        bool hidden = s.param >= 0 && route.params[static_cast<size_t>(s.param)].personal;
        logged += "/" + (hidden ? "{" + route.params[static_cast<size_t>(s.param)].name + "}" : segments[i]);
    }
    out.loggedPath = logged.empty() ? "/" : logged;

    std::vector<std::pair<std::string, std::string>> pairs = std::move(parsed.pairs);
    // Path values join the query's pairs and go through the same checks. With the path
    // "/item/{id}", a request for "/item/5?id=6" is therefore refused as a repeated parameter.
    for (size_t i = 0; i < segments.size(); ++i)
        if (entry->segments[i].param >= 0)
            pairs.emplace_back(route.params[static_cast<size_t>(entry->segments[i].param)].name, segments[i]);
    if (request.HasBody()) {
        if (route.body.cap == 0)
            return refuse(400, request.method == Method::Get ? "a GET request carries no body"
                                                             : "this endpoint takes no request body");
        if (request.chunked && !route.body.chunked)
            return refuse(411, "send the body with a Content-Length: this endpoint takes no chunked body");
        // Both sizes are tested: the declared one refuses a body that was not read, and the real
        // one covers a chunked body, which declares no length.
        if (request.contentLength.value_or(0) > route.body.cap || request.body.size() > route.body.cap)
            return refuse(413,
                          "request body too large (at most " + std::to_string(route.body.cap) + " bytes)");
        if (!route.body.raw) {
            BodyParse body = BodyFields::Parse(request.Header("Content-Type"), request.body);
            if (!body.error.empty())
                return refuse(body.status, body.error);
            for (auto& pair : body.pairs)
                pairs.push_back(std::move(pair));
        }
    }
    // Goes by the declared rules, so a name that no rule declares is ignored. A repeat is found
    // wherever the two values came from: path, query or body.
    for (const ParamRule& rule : route.params) {
        const std::string* found = nullptr;
        for (const auto& [name, value] : pairs) {
            if (name != rule.name)
                continue;
            if (found)
                return refuse(400, "parameter '" + rule.name + "' is repeated");
            found = &value;
        }
        if (!found) {
            if (rule.required)
                return refuse(400, "missing parameter '" + rule.name + "'");
            // The empty value holds the place of the absent parameter. The route's invoke pairs
            // values with members by index, so leaving it out would shift those that follow.
            out.values.emplace_back();
            continue;
        }
        ParamRule::Checked checked = rule.Check(*found);
        if (!checked.error.empty())
            return refuse(400, checked.error);
        out.values.push_back(std::move(checked.value));
    }
    out.entry = entry;
    out.refused = false;
    return out;
}

// The coroutine keeps only references to the request and this router, so both must live until it
// completes.
boost::asio::awaitable<Reply> Router::Dispatch(const Request& request) const {
    Resolved resolved = Resolve(request);
    if (resolved.refused) {
        resolved.refusal.loggedPath = resolved.loggedPath;
        co_return resolved.refusal;
    }
    const Route& route = resolved.entry->route;
    // Built before the handler runs, because the values are moved into the call.
    std::vector<std::pair<std::string, std::optional<std::string>>> logged;
    for (size_t i = 0; i < route.params.size(); ++i) {
        const ParamValue& value = resolved.values[i];
        if (value.index() == 0)
            continue;
        if (route.params[i].IsPersonal(value))
            logged.emplace_back(route.params[i].name, std::nullopt);
        else if (const auto* number = std::get_if<int64_t>(&value))
            logged.emplace_back(route.params[i].name, std::to_string(*number));
        else
            logged.emplace_back(route.params[i].name, std::get<std::string>(value));
    }
    Reply reply;
    // Covers both the call that creates the coroutine and the wait for it. The client sees only
    // "internal error", while the exception's text goes to the log. Something thrown that is not a
    // std::exception passes on to the caller.
    try {
        // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression badly.
        auto pending = route.invoke(request, std::move(resolved.values));
        reply = co_await std::move(pending);
    } catch (const std::exception& e) {
        Log::Error("handler of " + resolved.loggedPath + " failed: " + e.what());
        reply = ErrorReply(route.kind, 500, "internal error");
    }
    // Set after the handler, so these replace whatever it put in the two log fields. The path is
    // moved only now because the error log above still reads it.
    reply.loggedPath = std::move(resolved.loggedPath);
    reply.loggedParams = std::move(logged);
    co_return reply;
}

} // namespace Server
