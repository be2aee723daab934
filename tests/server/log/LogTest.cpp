// The server's one log: every line carries the program's name and its level, and a sink receives whole lines.
#include "server/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Server;

namespace {

// Each test swaps in a sink that collects lines in a local vector and puts the previous sink back
// before that vector goes away. The collected lines then show the prefix for each level, and that
// calls from several threads reach the sink one at a time.
TEST(LogTest, LinesNameTheProgramAndTheirLevel) {
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::Info("listening");
    Log::Warning("slow disk");
    Log::Error("no database");
    Log::SetSink(previous);
    // An info line has no level word; only warnings and errors name theirs.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"tovaro-server: listening", "tovaro-server: warning: slow disk",
                                        "tovaro-server: error: no database"}));
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
    std::vector<std::string> lines;
    // The vector has no lock of its own, so this relies on the log never calling the sink from two
    // threads at once.
    Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                Log::Info("thread " + std::to_string(t));
        });
    for (auto& thread : threads)
        thread.join();
    Log::SetSink(previous);
    // 8 threads with 100 lines each: none lost and none split.
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("tovaro-server: thread ", 0), 0u) << line;
}

} // namespace
