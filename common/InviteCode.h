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

} // namespace Common::InviteCode
