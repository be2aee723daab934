/*
 * Wraps OpenSSL calls so that results come back as byte vectors and failures as CryptoError. Most
 * error messages take their detail from OpenSSL's error queue through LastError. The DES cipher is
 * fetched once per process and shared by later calls, while cipher and digest contexts belong to a
 * single call.
 */
#include "src/core/crypto/OpenSsl.h"

#include "src/core/crypto/CryptoError.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace Tovaro::OpenSsl {

namespace {

std::string LastError() {
    // Takes the oldest queued error, usually the root cause. The rest of the queue is cleared
    // below, so that a later failure does not report a stale entry.
    unsigned long code = ERR_get_error();
    if (code == 0)
        return "no detail from OpenSSL";
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    ERR_clear_error();
    return buffer;
}

// Single DES lives only in OpenSSL 3's legacy provider; loading it replaces the implicit default provider,
// so the default one is loaded alongside it explicitly.
EVP_CIPHER* DesCipher() {
    static std::once_flag once;
    static EVP_CIPHER* cipher = nullptr;
    static std::string failure;
    // Runs once even with several threads calling. The outcome is kept either way: after a failure
    // each later call throws the same stored message, and installing the provider takes effect
    // only after a restart.
    std::call_once(once, [] {
        if (!OSSL_PROVIDER_load(nullptr, "legacy")) {
            failure = "DES needs OpenSSL's legacy provider, which could not be loaded (" + LastError() +
                      "); install it (Debian package libssl3) or set OPENSSL_MODULES to its folder";
            return;
        }
        if (!OSSL_PROVIDER_load(nullptr, "default")) {
            failure = "OpenSSL's default provider could not be loaded (" + LastError() + ")";
            return;
        }
        // The fetched cipher is held for the life of the process, so callers must not free it.
        cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
        if (!cipher)
            failure = "DES-CBC is not available from OpenSSL's legacy provider (" + LastError() + ")";
    });
    if (!cipher)
        throw CryptoError(failure);
    return cipher;
}

// Lets unique_ptr release the context on each throw in DesCbc.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

std::vector<std::uint8_t> DesCbc(bool encrypt, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
    if (key.size() != 8 || iv.size() != 8)
        throw CryptoError("DES needs an 8-byte key and an 8-byte vector");
    EVP_CIPHER* cipher = DesCipher();
    if (!encrypt && data.size() % 8 != 0)
        throw CryptoError("Length of the data to decrypt is invalid (not a whole number of 8-byte blocks)");
    // Padding makes even an empty text one block long, so zero cipher bytes cannot be a valid
    // input. When encrypting, empty data is accepted.
    if (!encrypt && data.empty())
        throw CryptoError("Length of the data to decrypt is invalid (no cipher bytes)");
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr))
        throw CryptoError("DES could not be initialised: " + LastError());
    // Padding adds up to 8 bytes, so 16 spare ones leave room for both calls below.
    std::vector<std::uint8_t> out(data.size() + 16);
    int written = 0;
    int last = 0;
    if (!EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())))
        throw CryptoError("DES failed: " + LastError());
    // Writes the last padded block when encrypting, or checks and strips the padding when
    // decrypting, right behind what the update wrote. Encrypting 5 bytes gives 0 + 8, encrypting 8
    // bytes gives 8 + 8.
    if (!EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last)) {
        // The message below does not use the queue, so it is emptied here to keep this error out
        // of a later LastError.
        ERR_clear_error();
        throw CryptoError("Padding is invalid and cannot be removed (wrong key or damaged cipher text)");
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

// DesCbc does not call this; a caller that wants such keys refused has to ask first. A key of the
// wrong length yields false and is left for DesCbc to reject.
bool IsWeakDesKey(std::span<const std::uint8_t> key) {
    if (key.size() != 8)
        return false;
    // The 4 weak and 12 semi-weak keys; parity bits (the low bit of each byte) do not count.
    static constexpr std::uint64_t kWeak[] = {
        0x0101010101010101, 0xFEFEFEFEFEFEFEFE, 0xE0E0E0E0F1F1F1F1, 0x1F1F1F1F0E0E0E0E,
        0x01FE01FE01FE01FE, 0xFE01FE01FE01FE01, 0x1FE01FE00EF10EF1, 0xE01FE01FF10EF10E,
        0x01E001E001F101F1, 0xE001E001F101F101, 0x1FFE1FFE0EFE0EFE, 0xFE1FFE1FFE0EFE0E,
        0x011F011F010E010E, 0x1F011F010E010E01, 0xE0FEE0FEF1FEF1FE, 0xFEE0FEE0FEF1FEF1};
    // Packs the key with its first byte on top, the order in which the table is written.
    std::uint64_t value = 0;
    for (auto b : key)
        value = (value << 8) | b;
    // Clears the low bit of each byte on both sides, so a key of eight 0xFF bytes matches the 0xFE
    // entry.
    constexpr std::uint64_t kNoParity = 0xFEFEFEFEFEFEFEFE;
    for (auto weak : kWeak)
        if ((weak & kNoParity) == (value & kNoParity))
            return true;
    return false;
}

// Pass phrase, salt, iteration count and length all shape the result; changing one of them makes
// texts encrypted earlier undecryptable.
std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                         int iterations, size_t length) {
    std::vector<std::uint8_t> out(length);
    if (!PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                                static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                                out.data()))
        throw CryptoError("PBKDF2 failed: " + LastError());
    return out;
}

std::vector<std::uint8_t> Md5(std::span<const std::uint8_t> data) {
    // Sized for the largest digest OpenSSL has, then cut to the reported size, 16 bytes for MD5.
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!EVP_Digest(data.data(), data.size(), out.data(), &size, EVP_md5(), nullptr))
        throw CryptoError("MD5 failed: " + LastError());
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> Sha256File(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        throw CryptoError("cannot read " + file.string());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // From here on failures are gathered in ok instead of thrown, so that fclose is reached before
    // the error is reported.
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    std::vector<unsigned char> block(1 << 16);
    while (ok) {
        const size_t read = std::fread(block.data(), 1, block.size(), in);
        if (read > 0)
            ok = EVP_DigestUpdate(context.get(), block.data(), read) == 1;
        // A short read means end of file or a read error, and ferror tells them apart. A file of
        // 100000 bytes takes reads of 65536 and 34464; one of exactly 65536 needs a second read
        // that returns 0.
        if (read < block.size()) {
            ok = ok && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!ok || EVP_DigestFinal_ex(context.get(), out.data(), &size) != 1)
        throw CryptoError("SHA-256 of " + file.string() + " failed: " + LastError());
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> RandomBytes(size_t count) {
    std::vector<std::uint8_t> out(count);
    // A count of zero skips the call and returns an empty vector.
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw CryptoError("the random source failed: " + LastError());
    return out;
}

} // namespace Tovaro::OpenSsl
