// Lets a request coroutine wait for its write to be committed by the group committer without blocking a
// thread.
#pragma once

#include "server/ledger/GroupCommitter.h"

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <memory>
#include <string>

namespace Server {

// Completes with an empty text once the job's writes are durable, or with the failure.
template <typename Token>
auto AsyncCommit(GroupCommitter& committer, const std::string& lockKey, GroupCommitter::Job job,
                 Token&& token) {
    return boost::asio::async_initiate<Token, void(std::string)>(
        [&committer, lockKey](auto handler, GroupCommitter::Job job) mutable {
            auto executor = boost::asio::get_associated_executor(handler);
            auto shared = std::make_shared<std::decay_t<decltype(handler)>>(std::move(handler));
            // The guard keeps the waiting coroutine's context running until the writer has answered.
            auto work = std::make_shared<decltype(boost::asio::make_work_guard(executor))>(
                boost::asio::make_work_guard(executor));
            committer.Submit(
                std::move(job),
                [shared, executor, work](const std::string& error) {
                    boost::asio::post(executor, [shared, work, error]() mutable {
                        work->reset();
                        std::move (*shared)(error);
                    });
                },
                std::move(lockKey));
        },
        token, std::move(job));
}

} // namespace Server
