// One route: method, path (with {name} segments), parameters with their types and limits, body cap, and a
// handler that receives the parameters already checked and converted into a struct of its own.
#pragma once

#include "server/http/ParamRule.h"
#include "server/http/Reply.h"
#include "server/http/Request.h"

#include <boost/asio/awaitable.hpp>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Server {

// The form of a route's error replies: the JSON error object, or an escaped HTML page.
enum class ReplyKind { Json, Html };

struct BodyRule {
    size_t cap = 0;       // bytes at most; 0: the route takes no body
    bool chunked = false; // whether a chunked body is read (else 411)
    bool raw = false;     // the handler reads the body as it came (an upload), not as form or JSON fields
};

// How the handler's struct holds one parameter, checked against its declaration when the route is added.
struct FieldShape {
    bool integer = false;
    bool optional = false;
};

struct Route {
    Method method = Method::Get;
    std::string path;
    std::vector<ParamRule> params;
    std::vector<FieldShape> shapes; // one per parameter
    BodyRule body;
    ReplyKind kind = ReplyKind::Json;
    using Invoke = std::function<boost::asio::awaitable<Reply>(const Request&, std::vector<ParamValue>)>;
    Invoke invoke;

    Route&& TakesBody(size_t cap) && {
        body.cap = cap;
        return std::move(*this);
    }
    Route&& TakesRawBody(size_t cap) && {
        body.cap = cap;
        body.raw = true;
        return std::move(*this);
    }
    Route&& AcceptsChunked() && {
        body.chunked = true;
        return std::move(*this);
    }
    Route&& HtmlErrors() && {
        kind = ReplyKind::Html;
        return std::move(*this);
    }
};

// One parameter bound to the member of the handler's struct that receives it.
template <typename Args> struct Field {
    ParamRule rule;
    FieldShape shape;
    std::function<void(Args&, ParamValue&&)> assign;
};

template <typename T> struct FieldValue {
    using Type = T;
    static constexpr bool optional = false;
};
template <typename T> struct FieldValue<std::optional<T>> {
    using Type = T;
    static constexpr bool optional = true;
};

template <typename Args, typename T> Field<Args> Bind(T Args::*member, ParamRule rule) {
    using Value = typename FieldValue<T>::Type;
    static_assert(std::is_same_v<Value, int64_t> || std::is_same_v<Value, std::string>,
                  "a parameter is read as int64_t or std::string, or an optional of one");
    constexpr bool optional = FieldValue<T>::optional;
    Field<Args> field{std::move(rule), FieldShape{std::is_same_v<Value, int64_t>, optional}, nullptr};
    field.assign = [member](Args& args, ParamValue&& value) {
        if (auto* held = std::get_if<Value>(&value))
            args.*member = std::move(*held);
    };
    return field;
}

template <typename Args>
using TypedHandler = std::function<boost::asio::awaitable<Reply>(Args, const Request&)>;

template <typename Args>
Route MakeRoute(Method method, std::string path, std::vector<Field<Args>> fields,
                TypedHandler<Args> handler) {
    Route route;
    route.method = method;
    route.path = std::move(path);
    std::vector<std::function<void(Args&, ParamValue &&)>> assigns;
    for (Field<Args>& field : fields) {
        route.params.push_back(std::move(field.rule));
        route.shapes.push_back(field.shape);
        assigns.push_back(std::move(field.assign));
    }
    route.invoke = [assigns = std::move(assigns),
                    handler = std::move(handler)](const Request& request, std::vector<ParamValue> values) {
        Args args{};
        for (size_t i = 0; i < assigns.size(); ++i)
            assigns[i](args, std::move(values[i]));
        return handler(std::move(args), request);
    };
    return route;
}

template <typename Args>
Route Get(std::string path, std::vector<Field<Args>> fields, TypedHandler<Args> handler) {
    return MakeRoute<Args>(Method::Get, std::move(path), std::move(fields), std::move(handler));
}

template <typename Args>
Route Post(std::string path, std::vector<Field<Args>> fields, TypedHandler<Args> handler) {
    return MakeRoute<Args>(Method::Post, std::move(path), std::move(fields), std::move(handler));
}

// The struct of a route without parameters.
struct NoArgs {};

} // namespace Server
