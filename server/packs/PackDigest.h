// The SHA-256 of a pack's bytes, as the verification reply states it and the game checks it.
#pragma once

#include <string>
#include <string_view>

namespace Server::PackDigest {

// Lower-case hex, 64 digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace Server::PackDigest
