// Runs the pure dispatch of a router to its end on a private I/O context: a request in, a reply out, no
// socket.
#pragma once

#include "server/http/Router.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <exception>

namespace ServerTest {

inline Server::Reply Dispatch(const Server::Router& router, const Server::Request& request) {
    boost::asio::io_context ioc;
    Server::Reply reply;
    std::exception_ptr failure;
    // Handlers that wait on the writer thread leave the context without work meanwhile.
    auto work = boost::asio::make_work_guard(ioc);
    boost::asio::co_spawn(ioc, router.Dispatch(request), [&](std::exception_ptr e, Server::Reply r) {
        failure = e;
        reply = std::move(r);
        work.reset();
    });
    ioc.run();
    if (failure)
        std::rethrow_exception(failure);
    return reply;
}

} // namespace ServerTest
