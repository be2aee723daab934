// The engine's log: plain lines, warnings and errors, written to sinks (the console, a file, a test capture).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The console sink (standard error) is on by default; tests and tools may silence it.
    static void SetConsole(bool enabled);
};

// Collects every line logged while it lives; tests assert the exact texts the game writes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line of that level (any level when absent) equals the text exactly.
    bool Has(std::string_view text) const;
    bool Has(LogLevel level, std::string_view text) const;
    // True when some line contains the fragment.
    bool HasFragment(std::string_view fragment) const;
    size_t Count(std::string_view text) const;
    void Clear();

private:
    int sinkId;
    struct State;
    State* state;
};

} // namespace Engine
