// The table of routes and the pure dispatch: a request in, a reply out, with no socket involved. Every check
// of the path, the body and the parameters happens here, before a handler runs.
#pragma once

#include "server/http/Route.h"

#include <boost/asio/awaitable.hpp>

#include <deque>
#include <string>
#include <vector>

namespace Server {

class Router {
public:
    // Throws std::logic_error naming the route when its declaration cannot work (a {segment} without its
    // parameter, a parameter declared twice or read as another type, a second route on the same method and
    // path), so a mistake stops the server at start-up instead of failing a request.
    void Add(Route route);

    // The route a request goes to, or none; the front reads its body rule before it reads the body.
    const Route* Find(const Request& head) const;

    // Checks the request against its route and runs the handler; every refusal is a 4xx reply in the
    // route's form, and a handler that throws answers 500.
    boost::asio::awaitable<Reply> Dispatch(const Request& request) const;

    // A refusal in the route's form: the JSON error object or an escaped HTML page.
    static Reply ErrorReply(ReplyKind kind, int status, const std::string& error);

    std::vector<std::string> Paths() const;

private:
    struct Segment {
        std::string literal;
        int param = -1; // index into the route's params for a {name} segment
    };
    struct Entry {
        Route route;
        std::vector<Segment> segments;
    };
    struct Resolved;
    Resolved Resolve(const Request& request) const;
    const Entry* Match(const std::vector<std::string>& segments, Method method, bool& otherMethod) const;

    std::deque<Entry> entries; // a deque keeps routes in place while handlers refer to them
};

} // namespace Server
