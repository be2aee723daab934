// The Rijndael block cipher with any of its block and key sizes (128, 192, 256 bits); the value cipher needs
// the 256-bit block that AES left out and that no maintained library still offers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Tovaro {

class Rijndael {
public:
    // blockBytes and keyBytes are each 16, 24 or 32; anything else throws std::invalid_argument.
    Rijndael(std::span<const std::uint8_t> key, int blockBytes);

    int BlockBytes() const { return nb * 4; }

    // One block in place; the span must hold exactly BlockBytes() bytes.
    void EncryptBlock(std::span<std::uint8_t> block) const;
    void DecryptBlock(std::span<std::uint8_t> block) const;

    // CBC over whole blocks (no padding); the length must be a multiple of the block.
    void CbcEncrypt(std::span<std::uint8_t> data, std::span<const std::uint8_t> iv) const;
    void CbcDecrypt(std::span<std::uint8_t> data, std::span<const std::uint8_t> iv) const;

private:
    int nb;                              // block length in 32-bit columns
    int nr;                              // rounds
    std::vector<std::uint8_t> roundKeys; // (nr + 1) * nb * 4 bytes, column-major like the state
};

} // namespace Tovaro
