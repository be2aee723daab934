/*
 * Draws invite codes and inviter tokens from OpenSSL's random generator, both through one helper
 * that throws rather than hand out bytes it could not fill.
 */
#include "server/referral/ReferralRandom.h"

#include "common/Hex.h"
#include "common/InviteCode.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace Server::ReferralRandom {

namespace {

template <size_t N> std::array<unsigned char, N> Bytes() {
    std::array<unsigned char, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1)
        throw std::runtime_error("no random bytes from OpenSSL");
    return bytes;
}

} // namespace

std::string InviteCode() {
    // The modulo below is even only under this condition: 32 letters would get 8 byte values each,
    // while 36 would favour the first four.
    static_assert(256 % Common::InviteCode::kAlphabet.size() == 0, "each byte must map to a letter evenly");
    auto bytes = Bytes<Common::InviteCode::kLength>();
    std::string code;
    for (unsigned char b : bytes)
        code += Common::InviteCode::kAlphabet[b % Common::InviteCode::kAlphabet.size()];
    return code;
}

std::string Token() {
    auto bytes = Bytes<16>();
    return "ref-" + Common::Hex::Encode({bytes.data(), bytes.size()}, Common::Hex::Case::Lower);
}

} // namespace Server::ReferralRandom
