/*
 * Builds one prefixed line per call and hands it to the installed sink or, without one, to
 * standard error; a single mutex guards both the sink and the output.
 */
#include "server/log/Log.h"

#include <cstdio>
#include <mutex>

namespace Server {

namespace {

// Function-local statics are built on first use, so a log call during another file's static
// initialisation finds them ready.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::string line = "tovaro-server: ";
    if (level == LogLevel::Warning)
        line += "warning: ";
    else if (level == LogLevel::Error)
        line += "error: ";
    line += text;
    // One lock for the sink and the write, so lines from several threads never interleave.
    std::lock_guard lock(SinkMutex());
    // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not call
    // Log itself.
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace Server
