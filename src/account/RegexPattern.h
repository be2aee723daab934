// One regular expression over PCRE2, compiled once in UTF mode and matched with match, depth and heap limits,
// so a pattern from data can neither hang a frame nor be handed invalid UTF-8.
#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro::Account {

class RegexPattern {
public:
    // Limits of one match: backtracking steps, nesting depth and the memory the matcher may use (KiB).
    static constexpr uint32_t kMatchLimit = 200000;
    static constexpr uint32_t kDepthLimit = 2000;
    static constexpr uint32_t kHeapLimitKiB = 4096;

    // The pattern as written; the error text gives PCRE2's message and the offset, never the subject.
    static Engine::Result<RegexPattern> Compile(std::string_view pattern);

    // Whether the pattern matches anywhere in the text (patterns anchor themselves); a failure (a limit
    // crossed, invalid UTF-8) says why without the text.
    Engine::Result<bool> Matches(std::string_view text) const;
    // The text with every match replaced by the replacement, whose $1, ${name} and $$ are honoured.
    Engine::Result<std::string> ReplaceAll(std::string_view text, std::string_view replacement) const;

    const std::string& Source() const { return source; }

    struct Compiled;

private:
    RegexPattern(std::string source, std::shared_ptr<const Compiled> compiled)
        : source(std::move(source)), compiled(std::move(compiled)) {}
    std::string source;
    std::shared_ptr<const Compiled> compiled;
};

// The length of a UTF-8 text in UTF-16 units (a character beyond the basic plane counts two); nothing for
// text that is not valid UTF-8.
std::optional<int> Utf16Length(std::string_view text);

} // namespace Tovaro::Account
