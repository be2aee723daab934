// Wraps PCRE2's 8-bit library, whose code unit width must be defined before pcre2.h is included.
// Compile stores the code with a match context carrying the limits; Matches and ReplaceAll pass
// both to PCRE2, with match data of their own per call, and turn its error codes into failed
// Results. Copies of a RegexPattern share one Compiled, freed with the last of them. Utf16Length
// stands apart and decodes the bytes by hand.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "src/account/RegexPattern.h"

#include <pcre2.h>

namespace Tovaro::Account {

struct RegexPattern::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    // Both free functions accept null, so this also serves a Compile that stopped halfway.
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    // A negative return means an unknown code or a message too long for the buffer; the bare
    // number is given then.
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "PCRE2 error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// Why a match failed, in words that never carry the subject.
std::string MatchFailure(int code) {
    switch (code) {
    case PCRE2_ERROR_MATCHLIMIT:
        return "the match crossed its step limit";
    case PCRE2_ERROR_DEPTHLIMIT:
        return "the match crossed its depth limit";
    case PCRE2_ERROR_HEAPLIMIT:
        return "the match crossed its memory limit";
    default:
        // The codes are negative and run downwards, from ERR1 at -3 to ERR21 at -23, so ERR1 is
        // the upper bound.
        if (code <= PCRE2_ERROR_UTF8_ERR1 && code >= PCRE2_ERROR_UTF8_ERR21)
            return "the text is not valid UTF-8";
        return ErrorText(code);
    }
}

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    pcre2_match_data* data;
};

} // namespace

Engine::Result<RegexPattern> RegexPattern::Compile(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_shared<Compiled>();
    // PCRE2_UTF makes the match check its subject as UTF-8, so broken text comes back as an error
    // code. The length is passed along, so the view needs no terminator.
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF,
                                   &error, &offset, nullptr);
    if (!compiled->code)
        return Engine::Result<RegexPattern>::Fail("the pattern does not compile at offset " +
                                                  std::to_string(offset) + ": " + ErrorText(error));
    compiled->context = pcre2_match_context_create(nullptr);
    if (!compiled->context)
        return Engine::Result<RegexPattern>::Fail("no memory for the pattern's match limits");
    pcre2_set_match_limit(compiled->context, kMatchLimit);
    pcre2_set_depth_limit(compiled->context, kDepthLimit);
    pcre2_set_heap_limit(compiled->context, kHeapLimitKiB);
    return RegexPattern(std::string(pattern), std::move(compiled));
}

Engine::Result<bool> RegexPattern::Matches(std::string_view text) const {
    MatchData match(compiled->code);
    if (!match.data)
        return Engine::Result<bool>::Fail("no memory for the match");
    int rc = pcre2_match(compiled->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                         match.data, compiled->context);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    return Engine::Result<bool>::Fail(MatchFailure(rc));
}

Engine::Result<std::string> RegexPattern::ReplaceAll(std::string_view text,
                                                     std::string_view replacement) const {
    using Out = Engine::Result<std::string>;
    MatchData match(compiled->code);
    if (!match.data)
        return Out::Fail("no memory for the match");
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    // A first guess: 10 bytes of text and 4 of replacement give 40. If that is too small, the
    // second attempt uses the size PCRE2 reports.
    std::string out(text.size() * 2 + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Goes in as the buffer's capacity and on success comes back as the result's length
        // without the terminator, so it is set anew for each attempt.
        PCRE2_SIZE length = out.size();
        int rc = pcre2_substitute(compiled->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                  options, match.data, compiled->context,
                                  reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        // The return is the number of replacements; 0 means nothing matched, and out then holds
        // the text unchanged.
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        if (rc != PCRE2_ERROR_NOMEMORY)
            return Out::Fail(MatchFailure(rc));
        // With OVERFLOW_LENGTH the length now holds what the result needs, terminator included.
        out.assign(length, '\0');
    }
    return Out::Fail("the rewritten text did not fit");
}

std::optional<int> Utf16Length(std::string_view text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read, such as
        // a lone 0xC3, which needs one more byte.
        if (i + extra >= text.size() && extra > 0)
            return std::nullopt;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as 0xC0 0x80, which decodes to 0 although two-byte
        // sequences start at 0x80, as well as surrogates and values past 0x10FFFF.
        if (code < kLowest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // From 0x10000 up UTF-16 needs a surrogate pair: 0xF0 0x9F 0x98 0x80 decodes to 0x1F600
        // and counts 2.
        units += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return units;
}

} // namespace Tovaro::Account
