/*
 * Implements the cipher on a state of four rows and 4, 6 or 8 columns, where byte c * 4 + r is row
 * r of column c. The substitution tables are computed at compile time and the constructor expands
 * the key into one round key per round plus one. Encryption and decryption walk those round keys
 * in opposite directions, and the CBC methods chain blocks on top of them. After construction the
 * methods only read the object, so one instance can serve many calls.
 */
#include "src/core/crypto/Rijndael.h"

#include <algorithm>
#include <stdexcept>

namespace Tovaro {

namespace {

constexpr std::array<std::uint8_t, 256> MakeSbox() {
    std::array<std::uint8_t, 256> box{};
    // Multiplicative inverse in GF(2^8) followed by the affine map.
    auto mul = [](std::uint8_t a, std::uint8_t b) {
        // Shift-and-add product in the field: a is doubled each turn and added by XOR where b has
        // a bit set. Reducing with 0x1b brings an overflowing double back into eight bits.
        std::uint8_t p = 0;
        for (int i = 0; i < 8; ++i) {
            if (b & 1)
                p ^= a;
            bool hi = a & 0x80;
            a = static_cast<std::uint8_t>(a << 1);
            if (hi)
                a ^= 0x1b;
            b >>= 1;
        }
        return p;
    };
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and keeps 0 here; for other values the search below tries every
        // candidate, which costs nothing at run time.
        std::uint8_t inv = 0;
        if (x != 0)
            for (int y = 1; y < 256; ++y)
                if (mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                    inv = static_cast<std::uint8_t>(y);
                    break;
                }
        std::uint8_t s = inv;
        std::uint8_t r = inv;
        // XORs the inverse with itself rotated left by 1, 2, 3 and 4 bits. For x = 1 that is 0x01
        // ^ 0x02 ^ 0x04 ^ 0x08 ^ 0x10 = 0x1F, and with 0x63 the entry becomes 0x7C.
        for (int i = 0; i < 4; ++i) {
            r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        box[x] = static_cast<std::uint8_t>(s ^ 0x63);
    }
    return box;
}

// Relies on the box being a permutation: each of the 256 outputs occurs once, so each slot gets
// filled.
constexpr std::array<std::uint8_t, 256> MakeInverse(const std::array<std::uint8_t, 256>& box) {
    std::array<std::uint8_t, 256> inv{};
    for (int i = 0; i < 256; ++i)
        inv[box[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

constexpr auto kSbox = MakeSbox();
constexpr auto kInvSbox = MakeInverse(kSbox);

// Doubles a value in the field; 0x80 shifts to 0x100 and is reduced to 0x1B.
inline std::uint8_t Xtime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

inline std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t p = 0;
    // Stops after the highest set bit of b, so the small constant belongs in second place: at most
    // four turns for the factors 9 to 14.
    while (b) {
        if (b & 1)
            p ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return p;
}

// Row shift offsets by block length (Nb = 4, 6, 8); the 256-bit block shifts rows 2 and 3 further than AES.
void ShiftOffsets(int nb, int (&offsets)[4]) {
    offsets[0] = 0;
    offsets[1] = 1;
    offsets[2] = nb == 8 ? 3 : 2;
    offsets[3] = nb == 8 ? 4 : 3;
}

} // namespace

Rijndael::Rijndael(std::span<const std::uint8_t> key, int blockBytes) {
    if (blockBytes != 16 && blockBytes != 24 && blockBytes != 32)
        throw std::invalid_argument("Rijndael block must be 16, 24 or 32 bytes");
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw std::invalid_argument("Rijndael key must be 16, 24 or 32 bytes");
    nb = blockBytes / 4;
    const int nk = static_cast<int>(key.size()) / 4;
    // The longer of block and key sets the rounds. A 32-byte block with a 32-byte key gives 8 + 6
    // = 14 rounds, hence 8 * 15 = 120 words or 480 bytes of round keys.
    nr = std::max(nb, nk) + 6;
    const int words = nb * (nr + 1);
    roundKeys.assign(static_cast<size_t>(words) * 4, 0);
    for (size_t i = 0; i < key.size(); ++i)
        roundKeys[i] = key[i];
    std::uint8_t rcon = 0x01;
    // Each new word is the word nk places back XORed with the previous one, which is transformed
    // first at certain positions. The words must therefore be built in ascending order.
    for (int i = nk; i < words; ++i) {
        std::uint8_t t[4];
        for (int j = 0; j < 4; ++j)
            t[j] = roundKeys[static_cast<size_t>(i - 1) * 4 + j];
        if (i % nk == 0) {
            // Saved because t[0] is overwritten before the rotation reaches t[3].
            std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            // A small key with a large block needs more than eight constants; doubling in the
            // field continues after 0x80 with 0x1B, where a plain shift would drop to zero.
            rcon = Xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            for (auto& b : t)
                b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j)
            roundKeys[static_cast<size_t>(i) * 4 + j] =
                static_cast<std::uint8_t>(roundKeys[static_cast<size_t>(i - nk) * 4 + j] ^ t[j]);
    }
}

void Rijndael::EncryptBlock(std::span<std::uint8_t> s) const {
    if (static_cast<int>(s.size()) != nb * 4)
        throw std::invalid_argument("Rijndael block has the wrong length");
    const size_t n = s.size();
    int off[4];
    ShiftOffsets(nb, off);
    // Sized for the largest block. The shift reads from other columns, so its result cannot be
    // written straight into s.
    std::uint8_t tmp[32];
    auto addKey = [&](int round) {
        for (size_t i = 0; i < n; ++i)
            s[i] ^= roundKeys[static_cast<size_t>(round) * n + i];
    };
    addKey(0);
    // With eight columns row 3 is shifted by 4, so column 6 takes its byte from column (6 + 4) % 8
    // = 2.
    for (int round = 1; round <= nr; ++round) {
        // SubBytes and ShiftRows together: byte (row r, column c) takes the one from column c + offset.
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r)
                tmp[c * 4 + r] = kSbox[s[static_cast<size_t>(((c + off[r]) % nb) * 4 + r)]];
        // The last round leaves out the column mixing, and DecryptBlock depends on that when it
        // starts without undoing one.
        if (round != nr) {
            for (int c = 0; c < nb; ++c) {
                std::uint8_t* col = tmp + c * 4;
                std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // Saves field multiplications: a0 ^ all leaves a1 ^ a2 ^ a3, and adding the double
                // of a0 ^ a1 gives 2*a0 ^ 3*a1 ^ a2 ^ a3.
                std::uint8_t all = a0 ^ a1 ^ a2 ^ a3;
                s[c * 4 + 0] = static_cast<std::uint8_t>(a0 ^ all ^ Xtime(a0 ^ a1));
                s[c * 4 + 1] = static_cast<std::uint8_t>(a1 ^ all ^ Xtime(a1 ^ a2));
                s[c * 4 + 2] = static_cast<std::uint8_t>(a2 ^ all ^ Xtime(a2 ^ a3));
                s[c * 4 + 3] = static_cast<std::uint8_t>(a3 ^ all ^ Xtime(a3 ^ a0));
            }
        } else {
            for (size_t i = 0; i < n; ++i)
                s[i] = tmp[i];
        }
        addKey(round);
    }
}

void Rijndael::DecryptBlock(std::span<std::uint8_t> s) const {
    if (static_cast<int>(s.size()) != nb * 4)
        throw std::invalid_argument("Rijndael block has the wrong length");
    const size_t n = s.size();
    int off[4];
    ShiftOffsets(nb, off);
    std::uint8_t tmp[32];
    auto addKey = [&](int round) {
        for (size_t i = 0; i < n; ++i)
            s[i] ^= roundKeys[static_cast<size_t>(round) * n + i];
    };
    addKey(nr);
    // Starts below nr because the last round key has just been removed, and goes down to the
    // initial key 0.
    for (int round = nr - 1; round >= 0; --round) {
        // Encryption reads from column c + offset; writing to that column instead undoes the
        // shift, and the inverse table undoes the substitution.
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r)
                tmp[((c + off[r]) % nb) * 4 + r] = kInvSbox[s[static_cast<size_t>(c * 4 + r)]];
        for (size_t i = 0; i < n; ++i)
            s[i] = tmp[i];
        // Encryption adds the key after mixing, so it has to come off before the mixing is undone.
        // Round 0 had no mixing.
        addKey(round);
        if (round != 0) {
            for (int c = 0; c < nb; ++c) {
                std::uint8_t a0 = s[c * 4], a1 = s[c * 4 + 1], a2 = s[c * 4 + 2], a3 = s[c * 4 + 3];
                // The factors 14, 11, 13 and 9 invert the mixing by 2, 3, 1 and 1. For a0 they
                // meet 2, 1, 1 and 3: 28 ^ 11 ^ 13 ^ 27 = 1, so the original byte returns.
                s[c * 4 + 0] =
                    static_cast<std::uint8_t>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
                s[c * 4 + 1] =
                    static_cast<std::uint8_t>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
                s[c * 4 + 2] =
                    static_cast<std::uint8_t>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
                s[c * 4 + 3] =
                    static_cast<std::uint8_t>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
            }
        }
    }
}

void Rijndael::CbcEncrypt(std::span<std::uint8_t> data, std::span<const std::uint8_t> iv) const {
    const size_t n = static_cast<size_t>(BlockBytes());
    if (iv.size() != n || data.size() % n != 0)
        throw std::invalid_argument("CBC needs a full-block vector and whole blocks");
    // Points first at the vector and then into data itself, at the block just encrypted. That
    // works in place because a finished block is not changed again. Empty data passes the check
    // and stays empty.
    const std::uint8_t* prev = iv.data();
    for (size_t at = 0; at < data.size(); at += n) {
        for (size_t i = 0; i < n; ++i)
            data[at + i] ^= prev[i];
        EncryptBlock(data.subspan(at, n));
        prev = data.data() + at;
    }
}

void Rijndael::CbcDecrypt(std::span<std::uint8_t> data, std::span<const std::uint8_t> iv) const {
    const size_t n = static_cast<size_t>(BlockBytes());
    if (iv.size() != n || data.size() % n != 0)
        throw std::invalid_argument("CBC needs a full-block vector and whole blocks");
    std::uint8_t prev[32];
    std::uint8_t current[32];
    for (size_t i = 0; i < n; ++i)
        prev[i] = iv[i];
    for (size_t at = 0; at < data.size(); at += n) {
        // Decrypting in place destroys the cipher block, yet the next block needs it for its XOR,
        // so it is copied first and becomes prev afterwards.
        for (size_t i = 0; i < n; ++i)
            current[i] = data[at + i];
        DecryptBlock(data.subspan(at, n));
        for (size_t i = 0; i < n; ++i) {
            data[at + i] ^= prev[i];
            prev[i] = current[i];
        }
    }
}

} // namespace Tovaro
