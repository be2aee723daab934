// The server's one log of operator lines ("tovaro-server: ..."), to standard error unless a test or the
// program sets another sink; request data never goes here, only paths, counts and failures.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Server {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    // Receives each whole line, prefix included, without its newline.
    using Sink = std::function<void(LogLevel level, const std::string& line)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink and returns the one it replaced; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

} // namespace Server
