// The cursor of the object-file reader: little-endian numbers, length-prefixed texts and primitive values,
// each checked against the bytes that remain, so a truncated stream fails with its byte position.
#pragma once

#include "engine/record/NrbfFormat.h"
#include "engine/record/NrbfReader.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Nrbf {

// Thrown while reading only; Read turns it into an error result.
struct ReadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, size_t maxTextBytes)
        : data(bytes), maxTextBytes(maxTextBytes) {}

    [[noreturn]] static void Fail(const std::string& why);

    size_t Position() const { return pos; }
    size_t Remaining() const { return data.size() - pos; }

    void Need(size_t count) {
        if (count > data.size() - pos)
            Fail("the stream is truncated at byte " + std::to_string(pos));
    }
    std::uint8_t Byte() {
        Need(1);
        return data[pos++];
    }
    template <class T> T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, data.data() + pos, sizeof(T));
        pos += sizeof(T);
        return v;
    }
    std::int32_t I32() { return Raw<std::int32_t>(); }

    // UTF-8 repaired as .NET repairs it; longer than maxTextBytes fails.
    std::string Text();
    // An Int32 that may not be negative, what naming it in the error.
    std::int32_t Count(const char* what);
    PrimitiveType Primitive();
    // Decimals stay text: the value holds the index of its text in decimals.
    Value PrimitiveValue(PrimitiveType type, std::vector<std::string>& decimals);
    // The fewest bytes one value of the type takes.
    static size_t MinimumSize(PrimitiveType type);

private:
    std::span<const std::uint8_t> data;
    size_t maxTextBytes;
    size_t pos = 0;
};

} // namespace Engine::Nrbf
