// The invite codes the server issues and the code input accepts: one alphabet and one length, so that every
// code the server hands out passes the input's pattern and nothing else does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace Common::InviteCode {

// Capital letters and digits without the look-alikes 0/O and 1/I, so a code read aloud or typed is not
// mistaken for another.
inline constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Nine characters: the code-entry placeholder "000000000" shows as many. 32^9 codes leave collisions
// rare enough that the server's retry on one is never a loop.
inline constexpr size_t kLength = 9;

inline bool IsCode(std::string_view text) {
    return text.size() == kLength && std::all_of(text.begin(), text.end(), [](char c) {
               return kAlphabet.find(c) != std::string_view::npos;
           });
}

// The same rule as a regular expression, for the code input's pattern.
inline std::string Pattern() {
    return "^[" + std::string(kAlphabet) + "]{" + std::to_string(kLength) + "}$";
}

// The code input's pattern: the same rule, with the letters also in lower case, since a player may type a
// code so; the text is upper-cased before it is sent.
inline std::string InputPattern() {
    std::string letters(kAlphabet);
    for (char c : kAlphabet)
        if (c >= 'A' && c <= 'Z')
            letters += static_cast<char>(c - 'A' + 'a');
    return "^[" + letters + "]{" + std::to_string(kLength) + "}$";
}

// The text as the server expects a code: capitals.
inline std::string Normalised(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace Common::InviteCode
