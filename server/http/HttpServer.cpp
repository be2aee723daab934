/*
 * Runs the HTTP/1 connections of the server as coroutines on one io_context. Listen and ListenAlso
 * open an acceptor through Bind, whose accept loop passes each new socket to Admit or, when the
 * cap is reached and no connection can give way, to Refuse. An admitted connection is read, routed
 * and answered by Serve on a strand of its own until it closes. The accept loops, Serve and Stop
 * share the connections set under its mutex, the atomic flags of each connection and the count in
 * active. Run blocks until Stop has let requests in progress finish or run out of time.
 */
#include "server/http/HttpServer.h"

#include "server/http/AccessLog.h"
#include "server/http/Eviction.h"
#include "server/log/Log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
// Operations awaited with this token return their error code in a tuple instead of throwing, so a
// closed or timed out socket is handled as an ordinary result.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

// Held jointly by the Serve coroutine, the connections set and the handlers that EvictOne and Stop
// post, so a handler that runs late still finds a live object.
struct HttpServer::Connection {
    Connection(tcp::socket socket, const Router& router) : stream(std::move(socket)), router(router) {}
    beast::tcp_stream stream;
    const Router& router;
    const SteadyClock::time_point acceptedAt = SteadyClock::now();
    // Read by the accept loop when it looks for a connection to close; written on the connection's strand.
    std::atomic<bool> busy{false};
    // Unlike the other flags this one is set by EvictOne, from an accept loop. Serve reads it
    // before it waits for a request and again when it decides on keep-alive.
    std::atomic<bool> leaving{false};
    std::atomic<bool> answeredAny{false};
    // A steady clock tick count, so that it fits an atomic; EvictOne turns it back into a time
    // point. It starts at construction, so a connection without a reply counts as idle since its
    // accept.
    std::atomic<SteadyClock::rep> idleSince{SteadyClock::now().time_since_epoch().count()};
};

// The router is held by reference and passed on to every connection accepted here, so it must
// outlive them all.
struct HttpServer::Listener {
    explicit Listener(asio::io_context& ioc, const Router& router) : acceptor(ioc), router(router) {}
    tcp::acceptor acceptor;
    const Router& router;
};

// Members are destroyed in reverse order, so ioc goes last: the acceptors and sockets held below
// belong to it and need it while they are being destroyed.
struct HttpServer::Impl {
    Impl(int threads, std::FILE* log) : ioc(threads), accessLog(log) {}
    asio::io_context ioc;
    AccessLog accessLog;
    const Router* mainRouter = nullptr;
    // A deque, because each accept loop keeps a reference to its Listener and emplace_back leaves
    // existing elements where they are. It has no lock, unlike connections.
    std::deque<Listener> listeners;
    std::mutex connectionsMutex;
    std::set<std::shared_ptr<Connection>> connections;
};

// The parameter has been moved from by the time Impl is built, hence this->config; the member must
// therefore be initialized before impl. Only the address of the router is kept.
HttpServer::HttpServer(HttpConfig config, const Router& router)
    : config(std::move(config)), impl(std::make_unique<Impl>(this->config.threads, this->config.accessLog)) {
    impl->mainRouter = &router;
}

// Defined here because destroying impl needs the complete Impl type.
HttpServer::~HttpServer() = default;

asio::io_context& HttpServer::Context() {
    return impl->ioc;
}

// Returns the port actually bound, which matters for port 0, where the system picks one. Failures
// come out as exceptions: a bad address or a refused bind with a message of its own, the other
// steps with the one Asio throws.
uint16_t HttpServer::Bind(Listener& listener, const std::string& bind, uint16_t port) {
    boost::system::error_code ec;
    auto address = asio::ip::make_address(bind, ec);
    if (ec)
        throw std::runtime_error("invalid bind address '" + bind + "'");
    tcp::endpoint endpoint(address, port);
    listener.acceptor.open(endpoint.protocol());
    listener.acceptor.set_option(tcp::acceptor::reuse_address(true));
    listener.acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + bind + ":" + std::to_string(port) + ": " +
                                 ec.message());
    listener.acceptor.listen(asio::socket_base::max_listen_connections);
    // This only queues the accept loop; it makes progress once threads are inside Run.
    StartAccept(listener);
    return listener.acceptor.local_endpoint().port();
}

uint16_t HttpServer::Listen() {
    return Bind(impl->listeners.emplace_back(impl->ioc, *impl->mainRouter), config.bind, config.port);
}

uint16_t HttpServer::ListenAlso(const std::string& bind, uint16_t port, const Router& routes) {
    return Bind(impl->listeners.emplace_back(impl->ioc, routes), bind, port);
}

// The calling thread is one of the workers: with threads set to 4, three more are started. The log
// is flushed after all of them have been joined, so no connection can add a line behind the flush.
void HttpServer::Run() {
    std::vector<std::thread> extra;
    for (int i = 1; i < config.threads; ++i)
        extra.emplace_back([this] { impl->ioc.run(); });
    impl->ioc.run();
    for (auto& t : extra)
        t.join();
    impl->accessLog.Flush();
}

// Can be called from any thread and more than once; the exchange lets only the first call through.
// It returns at once, and the shutdown itself happens on the threads inside Run.
void HttpServer::Stop() {
    if (stopping.exchange(true))
        return;
    asio::post(impl->ioc, [this] {
        boost::system::error_code ignored;
        for (Listener& listener : impl->listeners)
            listener.acceptor.close(ignored);
        std::set<std::shared_ptr<Connection>> open;
        {
            std::lock_guard lock(impl->connectionsMutex);
            open = impl->connections;
        }
        // The busy test and the cancel run on the connection's strand, where Serve changes busy,
        // so a request cannot begin between the two.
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
                // 100 waits of 50 ms make at most five seconds, cut short as soon as active
                // reaches zero. Stopping the context then makes Run return, even with work left
                // over.
                for (int i = 0; i < 100 && active.load() > 0; ++i) {
                    timer.expires_after(std::chrono::milliseconds(50));
                    co_await timer.async_wait(asio::use_awaitable);
                }
                impl->ioc.stop();
            },
            asio::detached);
    });
}

void HttpServer::StartAccept(Listener& listener) {
    asio::co_spawn(
        impl->ioc,
        [this, &listener]() -> asio::awaitable<void> {
            for (;;) {
                // The strand becomes the executor of the new socket, so work on one connection
                // never runs on two threads at once, while different connections can run in
                // parallel.
                auto [ec, socket] =
                    co_await listener.acceptor.async_accept(asio::make_strand(impl->ioc), kTuple);
                if (ec) {
                    if (ec == asio::error::operation_aborted || !listener.acceptor.is_open())
                        co_return;
                    // Out of descriptors or a reset before accept: pause briefly rather than spin.
                    asio::steady_timer pause(impl->ioc, std::chrono::milliseconds(10));
                    co_await pause.async_wait(kTuple);
                    continue;
                }
                // EvictOne is called only at the cap. When it succeeds the newcomer is admitted
                // without waiting for the chosen connection to finish closing.
                if (active.load() >= config.maxConnections && !EvictOne()) {
                    Refuse(std::move(socket));
                    continue;
                }
                Admit(listener, std::move(socket));
            }
        },
        asio::detached);
}

void HttpServer::Admit(Listener& listener, tcp::socket socket) {
    // A reply goes out at once: with Nagle's rule a reply written while the previous one waits for its
    // (delayed) acknowledgement would sit until the client's next request, 40 ms or so.
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // Counted before Serve starts, which takes the count back when the connection ends. Sockets
    // given to Refuse are not counted.
    ++active;
    auto connection = std::make_shared<Connection>(std::move(socket), listener.router);
    {
        std::lock_guard lock(impl->connectionsMutex);
        impl->connections.insert(connection);
    }
    Serve(connection);
}

// Picks a connection to give way and returns false when Eviction::Choose finds none, for example
// when all of them are busy.
bool HttpServer::EvictOne() {
    std::shared_ptr<Connection> chosen;
    {
        std::lock_guard lock(impl->connectionsMutex);
        // Copied so that the index from Choose, which refers to states, finds the same connection
        // in open; both are filled in the same order.
        std::vector<std::shared_ptr<Connection>> open(impl->connections.begin(), impl->connections.end());
        std::vector<ConnectionState> states;
        states.reserve(open.size());
        for (const auto& c : open)
            states.push_back({c->busy.load(), c->leaving.load(), c->answeredAny.load(), c->acceptedAt,
                              SteadyClock::time_point(SteadyClock::duration(c->idleSince.load()))});
        auto index = Eviction::Choose(states, SteadyClock::now(), config.firstRequestGrace);
        if (!index)
            return false;
        chosen = open[*index];
        // Set while the lock is still held, so the accept loop of another listener cannot choose
        // the same connection again.
        chosen->leaving = true;
    }
    // Closed on its own strand; one that has just started a request keeps it, and the newcomer is let in
    // all the same, one over the cap for that moment.
    asio::post(chosen->stream.get_executor(), [chosen] {
        boost::system::error_code ignored;
        if (!chosen->busy)
            chosen->stream.socket().cancel(ignored);
    });
    return true;
}

// Answers 503 and closes without routing the request or writing to the access log. The coroutine
// holds the stream through its captured pointer, since the connections set does not know it.
void HttpServer::Refuse(tcp::socket socket) {
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    asio::co_spawn(
        stream->get_executor(),
        [this, stream]() -> asio::awaitable<void> {
            http::response<http::string_body> res{http::status::service_unavailable, 11};
            res.set(http::field::server, "tovaro-server");
            res.set(http::field::content_type, "application/json; charset=utf-8");
            res.set(http::field::cache_control, "no-store");
            res.set(http::field::retry_after, std::to_string(config.retryAfterSeconds));
            res.keep_alive(false);
            res.body() =
                R"({"success":false,"error":"the server is at its connection limit, try again shortly"})";
            res.prepare_payload();
            // One deadline covers the write and the reads after it, so a silent client holds the
            // socket for two seconds at most.
            stream->expires_after(std::chrono::seconds(2));
            co_await http::async_write(*stream, res, kTuple);
            // Closing with the request unread would reset the connection and could lose the reply: read
            // what the client sent until it closes or the time is up.
            boost::system::error_code ignored;
            stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
            char sink[4096];
            // Sixteen reads of up to 4096 bytes bound this at 64 KiB for a client that keeps
            // sending.
            for (int i = 0; i < 16; ++i) {
                auto [readError, n] = co_await stream->async_read_some(asio::buffer(sink), kTuple);
                (void)n;
                if (readError)
                    break;
            }
            stream->socket().close(ignored);
        },
        asio::detached);
}

namespace {

http::response<http::string_body> MakeResponse(const Reply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> res{static_cast<http::status>(reply.status), version};
    res.set(http::field::server, "tovaro-server");
    res.set(http::field::content_type, reply.contentType);
    // insert keeps repeated names, so several Set-Cookie fields all go out, where set would leave
    // only the last.
    for (const auto& [name, value] : reply.headers.Fields())
        res.insert(name, value);
    if (!reply.headers.Get("Cache-Control"))
        res.set(http::field::cache_control, "no-store");
    res.keep_alive(keepAlive);
    res.body() = reply.body;
    // Derives Content-Length from the body, so it has to come after the body is assigned.
    res.prepare_payload();
    return res;
}

// The head at once, then the body in slices of a tenth of a second's worth, each after its time has come.
asio::awaitable<boost::system::error_code>
WritePaced(beast::tcp_stream& stream, http::response<http::string_body>& res, uint64_t bytesPerSecond) {
    // The serializer is used for the header alone; the body bytes follow directly, which works
    // because the response is framed by Content-Length and not in chunks. The caller must keep
    // stream and res alive until this finishes.
    http::response_serializer<http::string_body> serializer(res);
    auto [headError, headBytes] = co_await http::async_write_header(stream, serializer, kTuple);
    (void)headBytes;
    if (headError)
        co_return headError;
    const std::string& body = res.body();
    // At 1000 bytes per second a slice is 100 bytes, so a body of 250 goes out as 100, 100 and 50
    // with a tenth of a second between them. The minimum of 1 matters for rates under 10, where
    // the division gives 0 and the loop would never advance.
    const std::size_t slice = static_cast<std::size_t>(std::max<uint64_t>(1, bytesPerSecond / 10));
    asio::steady_timer timer(stream.get_executor());
    for (std::size_t at = 0; at < body.size(); at += slice) {
        if (at > 0) {
            timer.expires_after(std::chrono::milliseconds(100));
            auto [waitError] = co_await timer.async_wait(kTuple);
            if (waitError)
                co_return waitError;
        }
        // Renewed for each slice, so a long paced body is not cut off as long as every slice gets
        // through in time.
        stream.expires_after(std::chrono::seconds(10));
        const std::size_t bytes = std::min(slice, body.size() - at);
        auto [error, written] =
            co_await asio::async_write(stream, asio::buffer(body.data() + at, bytes), kTuple);
        (void)written;
        if (error)
            co_return error;
    }
    co_return boost::system::error_code{};
}

std::string RemoteOf(beast::tcp_stream& stream) {
    boost::system::error_code ec;
    auto endpoint = stream.socket().remote_endpoint(ec);
    // The lookup fails when the peer is already gone; the log then shows "?".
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
    // True for errors in what the client sent. The two excluded codes belong to the same category
    // but mean that the connection ended, between messages or inside one.
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

} // namespace

// Handles one connection from accept to close. Each round reads a header, finds the route, reads
// the body if the route takes it, dispatches, writes the reply and logs it.
void HttpServer::Serve(std::shared_ptr<Connection> connection) {
    auto executor = connection->stream.get_executor();
    asio::co_spawn(
        executor,
        [this, connection]() -> asio::awaitable<void> {
            auto& stream = connection->stream;
            const Router& router = connection->router;
            std::string remote = RemoteOf(stream);
            // Lives outside the loop because a read may take in bytes of the next request, which
            // must still be there in the next round.
            beast::flat_buffer buffer(config.headerLimit + 1024);
            try {
                for (;;) {
                    // Catches a stop or an eviction that came before any read was pending, when
                    // cancelling the socket had nothing to interrupt.
                    if (stopping.load() || connection->leaving.load())
                        break;
                    // A parser holds the state of a single message, so each request gets a new
                    // one.
                    http::request_parser<http::string_body> parser;
                    parser.header_limit(static_cast<std::uint32_t>(config.headerLimit));
                    // The route's cap decides once the header is in; until then any declared length is let
                    // through, so an oversized one is answered 413 rather than taken for a broken header.
                    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
                    // Covers the wait for the next request, its header and its body together; it
                    // is not renewed before the body is read.
                    stream.expires_after(config.readDeadline);
                    auto [readError, bytes] =
                        co_await http::async_read_header(stream, buffer, parser, kTuple);
                    (void)bytes;
                    // Taken after the header has arrived, so the logged time leaves out how long
                    // the client stayed idle.
                    auto started = SteadyClock::now();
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
                    // From here on Stop and EvictOne leave the socket alone, and a refusal too is
                    // sent before the connection closes.
                    connection->busy = true;
                    Request request;
                    bool framingLost = refusal.has_value();
                    if (!refusal) {
                        request = HeadOf(parser.get(), remote);
                        const Route* route = router.Find(request);
                        BodyRule rule = route ? route->body : BodyRule{};
                        // With a cap of 1000, a declared length of 1000 is read and 1001 is not. A
                        // chunked body has no declared length, counts as 0 here and passes only if
                        // the route accepts chunks.
                        bool readBody = request.HasBody() && rule.cap > 0 &&
                                        (!request.chunked || rule.chunked) &&
                                        request.contentLength.value_or(0) <= rule.cap;
                        // A body the route does not take is never read, so the next request cannot be found:
                        // the router refuses this one and the connection closes after the reply.
                        framingLost = request.HasBody() && !readBody;
                        if (readBody) {
                            // A declared length has already been compared with the cap, so this
                            // limit is what stops a chunked body that grows past it.
                            parser.body_limit(rule.cap);
                            auto [bodyError, bodyBytes] =
                                co_await http::async_read(stream, buffer, parser, kTuple);
                            (void)bodyBytes;
                            if (bodyError == http::error::body_limit)
                                refusal = Router::ErrorReply(route->kind, 413,
                                                             "request body too large (at most " +
                                                                 std::to_string(rule.cap) + " bytes)");
                            else if (bodyError == http::error::partial_message ||
                                     bodyError == http::error::end_of_stream)
                                refusal = Router::ErrorReply(
                                    route->kind, 400, "the request body ended before its declared length");
                            else if (IsParseError(bodyError))
                                refusal = Router::ErrorReply(route->kind, 400, "malformed request body");
                            else if (bodyError)
                                break; // timed out or cancelled
                            // After a failed body read the start of the next request is unknown,
                            // so the connection cannot be reused.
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
                    const bool headerRead = parser.is_header_done();
                    // The parser's message is consulted only when the header was completed;
                    // otherwise the connection closes and the reply goes out as HTTP/1.1.
                    bool keepAlive = !framingLost && headerRead && parser.get().keep_alive() &&
                                     !stopping.load() && !connection->leaving.load();
                    auto res = MakeResponse(reply, headerRead ? parser.get().version() : 11, keepAlive);
                    // The read deadline may have passed while the handler worked, and the write
                    // would then fail at once, so the reply gets a deadline of its own.
                    stream.expires_after(std::chrono::seconds(10));
                    boost::system::error_code writeError;
                    if (reply.paceBytesPerSecond > 0 && res.body().size() > 0) {
                        auto paced = WritePaced(stream, res, reply.paceBytesPerSecond);
                        writeError = co_await std::move(paced);
                    } else {
                        auto [error, written] = co_await http::async_write(stream, res, kTuple);
                        (void)written;
                        writeError = error;
                    }
                    double ms =
                        std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
                    // The values follow the member order of AccessEntry, with timeMs left to Add.
                    // The line is added after the write, so its time includes sending the reply,
                    // and a failed write is logged as well.
                    impl->accessLog.Add({remote, headerRead ? request.methodText : std::string("-"),
                                         reply.loggedPath, reply.status, ms, std::move(reply.loggedParams)});
                    connection->answeredAny = true;
                    // Stored before busy is cleared: an accept loop that sees the connection as
                    // free then also sees its new idle time and does not take it for one idle
                    // since the previous reply.
                    connection->idleSince = SteadyClock::now().time_since_epoch().count();
                    connection->busy = false;
                    if (writeError || !keepAlive)
                        break;
                }
            } catch (const std::exception& e) {
                // A failure of one connection (allocation, socket state) ends that connection only.
                Log::Error("connection " + remote + " closed: " + e.what());
            }
            // Errors are ignored because the peer may have closed first; closing has to go on
            // either way.
            boost::system::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            stream.socket().close(ignored);
            {
                std::lock_guard lock(impl->connectionsMutex);
                impl->connections.erase(connection);
            }
            // Done last, after the connection has left the set, because Stop ends the context once
            // this count reaches zero.
            --active;
        },
        asio::detached);
}

} // namespace Server
