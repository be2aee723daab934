#include "server/http/HttpServer.h"

#include "server/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <stdexcept>

namespace Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

struct HttpServer::Connection {
    explicit Connection(tcp::socket socket) : stream(std::move(socket)) {}
    beast::tcp_stream stream;
    bool busy = false; // touched only on the connection's strand
};

struct HttpServer::Impl {
    explicit Impl(int threads) : ioc(threads), acceptor(ioc) {}
    asio::io_context ioc;
    tcp::acceptor acceptor;
    std::mutex connectionsMutex;
    std::set<std::shared_ptr<Connection>> connections;
};

HttpServer::HttpServer(HttpConfig config, const Router& router)
    : config(std::move(config)), router(router), impl(std::make_unique<Impl>(this->config.threads)) {}

HttpServer::~HttpServer() = default;

asio::io_context& HttpServer::Context() {
    return impl->ioc;
}

uint16_t HttpServer::Listen() {
    boost::system::error_code ec;
    auto address = asio::ip::make_address(config.bind, ec);
    if (ec)
        throw std::runtime_error("invalid bind address '" + config.bind + "'");
    tcp::endpoint endpoint(address, config.port);
    impl->acceptor.open(endpoint.protocol());
    impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl->acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + config.bind + ":" + std::to_string(config.port) +
                                 ": " + ec.message());
    impl->acceptor.listen(asio::socket_base::max_listen_connections);
    StartAccept();
    return impl->acceptor.local_endpoint().port();
}

void HttpServer::Run() {
    std::vector<std::thread> extra;
    for (int i = 1; i < config.threads; ++i)
        extra.emplace_back([this] { impl->ioc.run(); });
    impl->ioc.run();
    for (auto& t : extra)
        t.join();
}

void HttpServer::Stop() {
    if (stopping.exchange(true))
        return;
    asio::post(impl->ioc, [this] {
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        std::set<std::shared_ptr<Connection>> open;
        {
            std::lock_guard lock(impl->connectionsMutex);
            open = impl->connections;
        }
        for (const auto& c : open) {
            asio::post(c->stream.get_executor(), [c] {
                // A connection in the middle of a request finishes it and closes afterwards.
                boost::system::error_code ignored;
                if (!c->busy)
                    c->stream.socket().cancel(ignored);
            });
        }
        // Give requests in progress a few seconds, then stop whatever is left.
        asio::co_spawn(
            impl->ioc,
            [this]() -> asio::awaitable<void> {
                asio::steady_timer timer(impl->ioc);
                for (int i = 0; i < 100 && active.load() > 0; ++i) {
                    timer.expires_after(std::chrono::milliseconds(50));
                    co_await timer.async_wait(asio::use_awaitable);
                }
                impl->ioc.stop();
            },
            asio::detached);
    });
}

void HttpServer::StartAccept() {
    asio::co_spawn(
        impl->ioc,
        [this]() -> asio::awaitable<void> {
            for (;;) {
                auto [ec, socket] =
                    co_await impl->acceptor.async_accept(asio::make_strand(impl->ioc), kTuple);
                if (ec) {
                    if (ec == asio::error::operation_aborted || !impl->acceptor.is_open())
                        co_return;
                    // Out of descriptors or a reset before accept: pause briefly rather than spin.
                    asio::steady_timer pause(impl->ioc, std::chrono::milliseconds(10));
                    co_await pause.async_wait(kTuple);
                    continue;
                }
                if (active.load() >= config.maxConnections) {
                    boost::system::error_code ignored;
                    socket.shutdown(tcp::socket::shutdown_both, ignored);
                    socket.close(ignored);
                    continue;
                }
                ++active;
                auto connection = std::make_shared<Connection>(std::move(socket));
                {
                    std::lock_guard lock(impl->connectionsMutex);
                    impl->connections.insert(connection);
                }
                Serve(connection);
            }
        },
        asio::detached);
}

namespace {

http::response<http::string_body> MakeResponse(const Reply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> res{static_cast<http::status>(reply.status), version};
    res.set(http::field::server, "tovaro-server");
    res.set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers.Fields())
        res.insert(name, value);
    if (!reply.headers.Get("Cache-Control"))
        res.set(http::field::cache_control, "no-store");
    res.keep_alive(keepAlive);
    res.body() = reply.body;
    res.prepare_payload();
    return res;
}

std::string RemoteOf(beast::tcp_stream& stream) {
    boost::system::error_code ec;
    auto endpoint = stream.socket().remote_endpoint(ec);
    return ec ? std::string("?") : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// The request as the routes see it, from a header the parser has read; the body comes later, if at all.
Request HeadOf(const http::request<http::string_body>& head, const std::string& remote) {
    Request request;
    request.method = head.method() == http::verb::get    ? Method::Get
                     : head.method() == http::verb::post ? Method::Post
                                                         : Method::Other;
    request.methodText = std::string(head.method_string());
    request.target = std::string(head.target());
    for (const auto& field : head)
        request.headers.Add(std::string(field.name_string()), std::string(field.value()));
    request.chunked = head.chunked();
    if (auto length = head.find(http::field::content_length); length != head.end()) {
        uint64_t value = 0;
        for (char c : length->value())
            value = value * 10 + static_cast<uint64_t>(c - '0'); // the parser accepted digits only
        request.contentLength = value;
    }
    request.remote = remote;
    return request;
}

bool IsParseError(const boost::system::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

} // namespace

void HttpServer::Serve(std::shared_ptr<Connection> connection) {
    auto executor = connection->stream.get_executor();
    asio::co_spawn(
        executor,
        [this, connection]() -> asio::awaitable<void> {
            auto& stream = connection->stream;
            std::string remote = RemoteOf(stream);
            beast::flat_buffer buffer(config.headerLimit + 1024);
            try {
                for (;;) {
                    if (stopping.load())
                        break;
                    http::request_parser<http::string_body> parser;
                    parser.header_limit(static_cast<std::uint32_t>(config.headerLimit));
                    stream.expires_after(config.readDeadline);
                    auto [readError, bytes] =
                        co_await http::async_read_header(stream, buffer, parser, kTuple);
                    (void)bytes;
                    auto started = std::chrono::steady_clock::now();
                    std::optional<Reply> refusal;
                    if (readError) {
                        if (readError == http::error::header_limit ||
                            readError == http::error::buffer_overflow)
                            refusal = Reply::Error(431, "request line or headers too large");
                        else if (IsParseError(readError))
                            refusal = Reply::Error(400, "malformed request");
                        else
                            break; // closed, timed out or cancelled: nothing to answer
                    }
                    connection->busy = true;
                    Request request;
                    bool framingLost = refusal.has_value();
                    if (!refusal) {
                        request = HeadOf(parser.get(), remote);
                        const Route* route = router.Find(request);
                        BodyRule rule = route ? route->body : BodyRule{};
                        bool readBody = request.HasBody() && rule.cap > 0 &&
                                        (!request.chunked || rule.chunked) &&
                                        request.contentLength.value_or(0) <= rule.cap;
                        // A body the route does not take is never read, so the next request cannot be found.
                        framingLost = request.HasBody() && !readBody;
                        if (readBody) {
                            parser.body_limit(rule.cap);
                            auto [bodyError, bodyBytes] =
                                co_await http::async_read(stream, buffer, parser, kTuple);
                            (void)bodyBytes;
                            if (bodyError == http::error::body_limit) {
                                refusal = Router::ErrorReply(route->kind, 413,
                                                             "request body too large (at most " +
                                                                 std::to_string(rule.cap) + " bytes)");
                            } else if (bodyError == http::error::partial_message ||
                                       bodyError == http::error::end_of_stream) {
                                refusal = Router::ErrorReply(
                                    route->kind, 400, "the request body ended before its declared length");
                            } else if (IsParseError(bodyError)) {
                                refusal = Router::ErrorReply(route->kind, 400, "malformed request body");
                            } else if (bodyError) {
                                break; // timed out or cancelled
                            }
                            framingLost = refusal.has_value();
                            request.body = std::move(parser.get().body());
                        }
                    }
                    Reply reply;
                    if (refusal) {
                        reply = std::move(*refusal);
                        reply.loggedPath = "-";
                    } else {
                        auto pending = router.Dispatch(request);
                        reply = co_await std::move(pending);
                    }
                    bool keepAlive = !framingLost && parser.is_header_done() && parser.get().keep_alive() &&
                                     !stopping.load();
                    auto res =
                        MakeResponse(reply, parser.is_header_done() ? parser.get().version() : 11, keepAlive);
                    stream.expires_after(std::chrono::seconds(10));
                    auto [writeError, written] = co_await http::async_write(stream, res, kTuple);
                    (void)written;
                    double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                            .count();
                    AccessLog(remote,
                              refusal && !parser.is_header_done() ? std::string("-") : request.methodText,
                              reply.loggedPath, reply.status, ms);
                    connection->busy = false;
                    if (writeError || !keepAlive)
                        break;
                }
            } catch (const std::exception& e) {
                // A failure of one connection (allocation, socket state) ends that connection only.
                Log::Error("connection " + remote + " closed: " + e.what());
            }
            boost::system::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            stream.socket().close(ignored);
            {
                std::lock_guard lock(impl->connectionsMutex);
                impl->connections.erase(connection);
            }
            --active;
        },
        asio::detached);
}

void HttpServer::AccessLog(const std::string& remote, const std::string& method, const std::string& path,
                           int status, double ms) {
    if (!config.accessLog)
        return;
    char when[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The path is one of our routes or was decoded from the request; the JSON encoder escapes it.
    nlohmann::json line{{"time", when}, {"remote", remote}, {"method", method},
                        {"path", path}, {"status", status}, {"ms", static_cast<int64_t>(ms * 1000) / 1000.0}};
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(logMutex);
    std::fwrite(text.data(), 1, text.size(), config.accessLog);
    std::fflush(config.accessLog);
}

} // namespace Server
