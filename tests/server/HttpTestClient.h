// A blocking HTTP client for tests: one GET per call on loopback, plus raw byte exchanges for hostile input.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace ServerTest {

struct HttpResult {
    int status = 0; // 0 when the connection failed or closed without a reply
    nlohmann::json body;
    std::string raw;
};

inline HttpResult Get(uint16_t port, const std::string& target) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    HttpResult result;
    try {
        asio::io_context ioc;
        boost::beast::tcp_stream stream(ioc);
        stream.expires_after(std::chrono::seconds(20));
        stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        http::request<http::empty_body> req{http::verb::get, target, 11};
        req.set(http::field::host, "127.0.0.1");
        req.keep_alive(false);
        http::write(stream, req);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(stream, buffer, res);
        result.status = res.result_int();
        result.raw = res.body();
        result.body = nlohmann::json::parse(result.raw, nullptr, false);
    } catch (const std::exception&) {
        result.status = 0;
    }
    return result;
}

// Sends bytes as they are and returns whatever comes back until the server closes (or the timeout); with
// halfClose the client says it has sent everything, as one that stops short of its Content-Length would.
inline std::string Raw(uint16_t port, const std::string& bytes,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10), bool halfClose = false) {
    namespace asio = boost::asio;
    asio::io_context ioc;
    boost::beast::tcp_stream stream(ioc);
    std::string reply;
    try {
        stream.expires_after(timeout);
        stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        asio::write(stream.socket(), asio::buffer(bytes));
        if (halfClose)
            stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send);
        char chunk[4096];
        for (;;) {
            boost::system::error_code ec;
            size_t n = stream.read_some(asio::buffer(chunk), ec);
            reply.append(chunk, n);
            if (ec)
                break;
        }
    } catch (const std::exception&) {
    }
    return reply;
}

// The first reply in bytes from Raw, with its header fields; nothing when there is no whole reply.
inline std::optional<boost::beast::http::response<boost::beast::http::string_body>>
ParseReply(const std::string& raw) {
    namespace http = boost::beast::http;
    http::response_parser<http::string_body> parser;
    parser.eager(true);
    boost::system::error_code ec;
    parser.put(boost::asio::buffer(raw), ec);
    if (ec || !parser.is_done())
        return std::nullopt;
    return parser.release();
}

// How many whole replies the bytes hold, so a test can tell that a connection closed after the first.
inline int ReplyCount(std::string raw) {
    int count = 0;
    for (size_t at = raw.find("HTTP/1.1 "); at != std::string::npos; at = raw.find("HTTP/1.1 ", at + 1))
        ++count;
    return count;
}

} // namespace ServerTest
