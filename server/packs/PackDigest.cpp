/*
 * Hashes the pack in one OpenSSL call, throwing if that fails.
 */
#include "server/packs/PackDigest.h"

#include "common/Hex.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Server::PackDigest {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // The buffer fits OpenSSL's longest digest; only the length bytes written, 32 for SHA-256, are
    // encoded.
    return Common::Hex::Encode({digest, length}, Common::Hex::Case::Lower);
}

} // namespace Server::PackDigest
