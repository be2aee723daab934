#include "engine/record/NrbfByteReader.h"

#include "engine/record/NrbfText.h"

namespace Engine::Nrbf {

void ByteReader::Fail(const std::string& why) {
    throw ReadFailure(why);
}

std::string ByteReader::Text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift == 35)
            Fail("a text length at byte " + std::to_string(pos) + " is too long");
        std::uint8_t b = Byte();
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (shift == 28 && (b & 0x70))
            Fail("a text length at byte " + std::to_string(pos) + " is out of range");
        if (!(b & 0x80))
            break;
    }
    if (length > maxTextBytes)
        Fail("a text of " + std::to_string(length) + " bytes is over the limit");
    Need(length);
    std::string_view raw(reinterpret_cast<const char*>(data.data() + pos), length);
    pos += length;
    return SanitizeUtf8(raw);
}

std::int32_t ByteReader::Count(const char* what) {
    std::int32_t n = I32();
    if (n < 0)
        Fail(std::string("a negative ") + what + " at byte " + std::to_string(pos - 4));
    return n;
}

size_t ByteReader::MinimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

PrimitiveType ByteReader::Primitive() {
    auto code = Byte();
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return static_cast<PrimitiveType>(code);
    default:
        Fail("unknown primitive type " + std::to_string(code) + " at byte " + std::to_string(pos - 1));
    }
}

Value ByteReader::PrimitiveValue(PrimitiveType type, std::vector<std::string>& decimals) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = type;
    switch (type) {
    case PrimitiveType::Boolean: {
        auto b = Byte();
        v.i = b != 0;
        break;
    }
    case PrimitiveType::Byte:
        v.i = Byte();
        break;
    case PrimitiveType::SByte:
        v.i = static_cast<std::int8_t>(Byte());
        break;
    case PrimitiveType::Int16:
        v.i = Raw<std::int16_t>();
        break;
    case PrimitiveType::UInt16:
        v.i = Raw<std::uint16_t>();
        break;
    case PrimitiveType::Int32:
        v.i = Raw<std::int32_t>();
        break;
    case PrimitiveType::UInt32:
        v.i = Raw<std::uint32_t>();
        break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        v.i = Raw<std::int64_t>();
        break;
    case PrimitiveType::UInt64:
        v.u = Raw<std::uint64_t>();
        break;
    case PrimitiveType::Single:
        v.d = Raw<float>();
        break;
    case PrimitiveType::Double:
        v.d = Raw<double>();
        break;
    case PrimitiveType::Char: {
        // One UTF-8 encoded character.
        std::uint8_t lead = Byte();
        size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        Need(extra);
        std::string_view raw(reinterpret_cast<const char*>(data.data() + pos - 1), extra + 1);
        pos += extra;
        char32_t cp = 0xFFFD;
        bool first = true;
        DecodeUtf8(raw, [&](char32_t c) {
            if (first)
                cp = c;
            first = false;
        });
        v.u = cp;
        break;
    }
    case PrimitiveType::Decimal:
        decimals.push_back(Text());
        v.u = decimals.size() - 1;
        break;
    default:
        Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no value form");
    }
    return v;
}

} // namespace Engine::Nrbf
