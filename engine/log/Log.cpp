#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on first use, so logging also works while other static objects are being constructed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& registry = TheRegistry();
    // Holds the bare text; the level prefix goes to the console only, so sinks and captures
    // compare without it.
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(registry.mutex);
        console = registry.console;
        // Because of this copy, a sink added during a write first gets the next line, and one
        // removed during it still gets this line.
        for (auto& [id, sink] : registry.sinks)
            sinks.push_back(sink);
    }
    // Sinks run outside the lock so that a sink may log or remove itself.
    if (console)
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    for (auto& sink : sinks)
        sink(line);
}

int Log::AddSink(Sink sink) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Ids start at 1 and are not reused after a removal.
    int id = registry.nextId++;
    registry.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // An unknown id removes nothing.
    std::erase_if(registry.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsole(bool enabled) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.console = enabled;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state(new State) {
    // The sink holds the heap state rather than the capture object, and locks it because lines may
    // come from other threads.
    State* target = state;
    sinkId = Log::AddSink([target](const LogLine& line) {
        std::lock_guard lock(target->mutex);
        target->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // The sink goes first, so writes that start later cannot reach the deleted state.
    Log::RemoveSink(sinkId);
    delete state;
}

// Returns a copy, so the caller can walk it while logging goes on.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state->mutex);
    return state->lines;
}

bool LogCapture::Has(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state->mutex);
    return std::any_of(state->lines.begin(), state->lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

bool LogCapture::HasFragment(std::string_view fragment) const {
    std::lock_guard lock(state->mutex);
    return std::any_of(state->lines.begin(), state->lines.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

// Counts whole-text matches at any level: "disk" does not count a line "disk full".
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(state->mutex);
    return std::count_if(state->lines.begin(), state->lines.end(),
                         [&](const LogLine& line) { return line.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->lines.clear();
}

} // namespace Engine
