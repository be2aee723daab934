// The record, type and primitive codes of the .NET binary object format [MS-NRBF], and the little-endian
// byte writer that emits them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

// Tag byte that opens each record. The numbers are part of the file format and must not change.
// The fixed underlying type lets the parser cast any byte to this enum; values with no name here,
// such as 18, end in its unknown-type error.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or element is stored. The parser checks codes against 7 before casting, in
// MemberTypes and for BinaryArray, so a new code has to change both checks.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Code 4 is unassigned. None doubles as the filler for members that have no primitive type.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The three Offset shapes carry a lower bound per dimension after the lengths.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The name .NET gives the assembly of its base types; List`1 and the primitives live there.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Stops inside the type argument: the element's type name and the closing brackets still have to
// follow.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    // Length-prefixed UTF-8 text: the byte length as a 7-bit variable-length integer.
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length)
                b |= 0x80;
            U8(b);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Writes the object's memory as it is, so the width of T decides the byte count: 8 for an
    // int64. Callers have to pass the exact type the stream declares.
    template <class T> void Value(T v) { Raw(&v, sizeof v); }
    void Raw(const void* data, size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    // Hands the buffer over by move, so call it once, after the last write.
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

// Raw copies native memory without swapping bytes, so on a big-endian machine numbers would come
// out reversed.
static_assert(std::endian::native == std::endian::little, "the binary object format is little-endian");

} // namespace Engine::Nrbf
