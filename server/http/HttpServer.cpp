/*
 * Accepts TCP connections and answers GET requests with JSON through the router's handlers. Listen
 * binds and queues the accept loop, but nothing is accepted until Run drives the io_context on its
 * threads. Each admitted connection gets a strand and a coroutine that reads, routes, replies and
 * repeats while the connection is kept alive. The accept loop, the connections and Stop share the
 * stopping flag, the active count and the mutex-guarded connection set, which together let a
 * shutdown wait for requests in progress.
 */
#include "server/http/HttpServer.h"

#include "server/http/QueryString.h"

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

#include <ctime>
#include <stdexcept>

namespace Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
// Makes an awaited operation return its error code in a tuple instead of throwing, so network
// errors are handled where they occur.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

struct HttpServer::Connection {
    explicit Connection(tcp::socket socket) : stream(std::move(socket)) {}
    beast::tcp_stream stream;
    bool busy = false; // touched only on the connection's strand
};

// The acceptor is declared after the io_context because it is built from it and must be destroyed
// before it. The set needs a mutex since connections on different strands remove themselves
// concurrently.
struct HttpServer::Impl {
    explicit Impl(int threads) : ioc(threads), acceptor(ioc) {}
    asio::io_context ioc;
    tcp::acceptor acceptor;
    std::mutex connectionsMutex;
    std::set<std::shared_ptr<Connection>> connections;
};

// The thread count is read through this->config because the parameter of the same name has already
// been moved from.
HttpServer::HttpServer(HttpConfig config, const Router& router)
    : config(std::move(config)), router(router), impl(std::make_unique<Impl>(this->config.threads)) {}

HttpServer::~HttpServer() = default;

asio::io_context& HttpServer::Context() {
    return impl->ioc;
}

// Port 0 lets the system choose a free port, which is why the result comes from the bound socket
// and not from the configuration.
uint16_t HttpServer::Listen() {
    boost::system::error_code ec;
    auto address = asio::ip::make_address(config.bind, ec);
    if (ec)
        throw std::runtime_error("invalid bind address '" + config.bind + "'");
    tcp::endpoint endpoint(address, config.port);
    impl->acceptor.open(endpoint.protocol());
    // Must be set before bind to have an effect; it lets a restarted server take the port while
    // old connections linger in TIME_WAIT.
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
    // Starts at 1 because the calling thread serves too: 4 configured threads mean 3 extra ones.
    // Run returns once all of them have left the io_context.
    for (int i = 1; i < config.threads; ++i)
        extra.emplace_back([this] { impl->ioc.run(); });
    impl->ioc.run();
    for (auto& t : extra)
        t.join();
}

void HttpServer::Stop() {
    // The first call does the work and later ones return at once. The flag is set immediately,
    // while the rest is posted and waits for a thread in Run.
    if (stopping.exchange(true))
        return;
    asio::post(impl->ioc, [this] {
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        std::set<std::shared_ptr<Connection>> open;
        {
            // Copying the set keeps the lock short, and the copied pointers keep a connection
            // alive even if its coroutine removes it meanwhile.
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
                // Up to 100 waits of 50 ms, so about 5 seconds, ending early once no connection is
                // active. Stopping the io_context then makes Run return, even if some handlers are
                // unfinished.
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
                // The new socket gets its own strand, so its handlers do not run concurrently
                // although several threads drive the io_context.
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
                // Over the limit the socket is closed without an HTTP reply. This coroutine alone
                // raises the count, so the test and the increment below cannot overshoot the
                // limit.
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

// The replace handler substitutes invalid UTF-8, where dump would otherwise throw. prepare_payload
// follows the body because it derives the Content-Length from it.
http::response<http::string_body> MakeResponse(const Reply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> res{static_cast<http::status>(reply.status), version};
    res.set(http::field::server, "tovaro-server");
    res.set(http::field::content_type, "application/json; charset=utf-8");
    res.set(http::field::cache_control, "no-store");
    res.keep_alive(keepAlive);
    res.body() = reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    res.prepare_payload();
    return res;
}

std::string RemoteOf(beast::tcp_stream& stream) {
    boost::system::error_code ec;
    auto endpoint = stream.socket().remote_endpoint(ec);
    return ec ? std::string("?") : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

} // namespace

void HttpServer::Serve(std::shared_ptr<Connection> connection) {
    auto executor = connection->stream.get_executor();
    asio::co_spawn(
        executor,
        [this, connection]() -> asio::awaitable<void> {
            auto& stream = connection->stream;
            std::string remote = RemoteOf(stream);
            // Lives outside the loop because a read may already take in bytes of the next request,
            // which must be kept for it. Limits of 8192 and 4096 bytes give a cap of 13312.
            beast::flat_buffer buffer(config.headerLimit + config.bodyLimit + 1024);
            try {
                for (;;) {
                    // Stop sets the flag before it looks at busy. A connection it skips as busy is
                    // therefore caught here or by keepAlive below, and an idle one has its read
                    // cancelled.
                    if (stopping.load())
                        break;
                    // A parser handles a single message, so each round needs a fresh one with its
                    // limits set again.
                    http::request_parser<http::string_body> parser;
                    parser.header_limit(static_cast<std::uint32_t>(config.headerLimit));
                    parser.body_limit(config.bodyLimit);
                    // Covers the whole request and also the idle wait between two requests on a
                    // kept-alive connection.
                    stream.expires_after(config.readDeadline);
                    auto [readError, bytes] = co_await http::async_read(stream, buffer, parser, kTuple);
                    (void)bytes;
                    auto started = std::chrono::steady_clock::now();
                    if (readError) {
                        Reply reply;
                        // The size limits are tested first because they share a category with the
                        // syntax errors below. bad_target merely supplies that category; a peer
                        // that left early falls in it too and is excluded by name.
                        if (readError == http::error::header_limit ||
                            readError == http::error::buffer_overflow)
                            reply = Reply::Error(431, "request line or headers too large");
                        else if (readError == http::error::body_limit)
                            reply = Reply::Error(413, "request body too large");
                        else if (readError.category() ==
                                     http::make_error_code(http::error::bad_target).category() &&
                                 readError != http::error::end_of_stream &&
                                 readError != http::error::partial_message)
                            reply = Reply::Error(400, "malformed request");
                        else
                            break; // closed, timed out or cancelled: nothing to answer
                        connection->busy = true;
                        stream.expires_after(std::chrono::seconds(5));
                        // After a failed parse the start of the next request is unknown, so the
                        // reply announces a close. Version 11 is HTTP/1.1, used because the
                        // request's own version may not have been read.
                        auto res = MakeResponse(reply, 11, false);
                        co_await http::async_write(stream, res, kTuple);
                        AccessLog(remote, "-", "-", reply.status, 0);
                        break;
                    }
                    connection->busy = true;
                    auto& req = parser.get();
                    Reply reply;
                    std::string path = "-";
                    if (req.method() != http::verb::get) {
                        reply = Reply::Error(405, "only GET is served");
                    } else {
                        QueryParse parsed =
                            QueryString::Parse(std::string_view(req.target().data(), req.target().size()));
                        // Set before the parse error is examined, so that the access log can name
                        // the path of a rejected query too.
                        path = parsed.path.empty() ? "-" : parsed.path;
                        if (!parsed.error.empty()) {
                            reply = Reply::Error(400, parsed.error);
                        } else if (const Route* route = router.Find(parsed.path)) {
                            // Params and context live in this coroutine's frame, so the references
                            // given to the handler stay valid while it is suspended.
                            Params params;
                            if (auto error = Router::Validate(*route, parsed.pairs, params)) {
                                reply = Reply::Error(400, *error);
                            } else {
                                // Named, not a temporary: GCC 12 destroys temporaries of a co_await
                                // expression badly.
                                RequestContext context{remote};
                                try {
                                    reply = co_await route->handler(params, context);
                                } catch (const std::exception& e) {
                                    // A throwing handler costs one request, not the connection:
                                    // the client gets a plain 500 and the detail goes to stderr.
                                    reply = Reply::Error(500, "internal error");
                                    std::fprintf(stderr, "tovaro-server: handler of %s failed: %s\n",
                                                 path.c_str(), e.what());
                                }
                            }
                        } else {
                            reply = Reply::Error(404, "unknown endpoint");
                        }
                    }
                    // Evaluated after the handler, so a Stop that arrives during the request still
                    // makes this reply the last one.
                    bool keepAlive = req.keep_alive() && !stopping.load();
                    auto res = MakeResponse(reply, req.version(), keepAlive);
                    stream.expires_after(std::chrono::seconds(10));
                    auto [writeError, written] = co_await http::async_write(stream, res, kTuple);
                    (void)written;
                    double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                            .count();
                    // Logged before the write error is checked, so a reply that never reached the
                    // client appears as well. The time covers handling and writing, not the wait
                    // for the request.
                    AccessLog(remote, std::string(req.method_string()), path, reply.status, ms);
                    connection->busy = false;
                    if (writeError || !keepAlive)
                        break;
                }
            } catch (const std::exception& e) {
                // A failure of one connection (allocation, socket state) ends that connection only.
                std::fprintf(stderr, "tovaro-server: connection %s closed: %s\n", remote.c_str(), e.what());
            }
            // All ways out of the loop lead here. Errors are ignored because the peer may have
            // closed the socket already.
            boost::system::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            stream.socket().close(ignored);
            {
                std::lock_guard lock(impl->connectionsMutex);
                impl->connections.erase(connection);
            }
            // Comes last because Stop ends the io_context when the count reaches 0; by then the
            // socket is closed and the set entry gone.
            --active;
        },
        asio::detached);
}

// Writes one JSON line per reply, or nothing without a log file. Milliseconds are cut, not
// rounded, to three decimals: 1.2345 becomes 1234 and then 1.234.
void HttpServer::AccessLog(const std::string& remote, const std::string& method, const std::string& path,
                           int status, double ms) {
    if (!config.accessLog)
        return;
    char when[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Fills a local struct, whereas gmtime would share one buffer between the threads.
    gmtime_r(&now, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The path is one of our routes or was decoded from the request; the JSON encoder escapes it.
    nlohmann::json line{{"time", when}, {"remote", remote}, {"method", method},
                        {"path", path}, {"status", status}, {"ms", static_cast<int64_t>(ms * 1000) / 1000.0}};
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Taken after the line is built, so threads wait only for the write and flush, and lines do
    // not mix.
    std::lock_guard lock(logMutex);
    std::fwrite(text.data(), 1, text.size(), config.accessLog);
    std::fflush(config.accessLog);
}

} // namespace Server
