// Reads a [MS-NRBF] stream into a neutral object graph (class records, strings, arrays, primitives). Built
// for hostile files: nothing named by the file is instantiated, sizes, counts and nesting are capped, and a
// truncated or inconsistent stream is an error, never a crash.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/NrbfFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Nrbf {

struct Limits {
    size_t maxBytes = 64u << 20;     // whole stream
    size_t maxTextBytes = 16u << 20; // one length-prefixed text
    int maxMembers = 1024;           // members of one class
    int maxDepth = 64;               // inline records within records
    size_t maxElements = 4u << 20;   // array elements and nulls, all arrays together
    size_t maxObjects = 1u << 20;    // records of every kind (a touch takes five)
};

struct ClassMeta {
    std::string name;
    std::string library; // empty for system classes
    std::vector<std::string> memberNames;
    std::vector<BinaryType> memberTypes;
    std::vector<PrimitiveType> memberPrimitives; // for Primitive and PrimitiveArray members
    std::vector<std::string> memberClasses;      // for Class and SystemClass members
};

struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference, Inline };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    union {
        std::int64_t i;      // Boolean, integers, TimeSpan, DateTime (raw 64 bits)
        std::uint64_t u;     // UInt64; Char code point; Decimal: index into Graph::texts
        double d;            // Double and Single
        std::int32_t id;     // Reference
        std::uint32_t index; // Inline: index into Graph::objects
    };
    Value() : u(0) {}
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::shared_ptr<const ClassMeta> meta;       // Class
    std::string text;                            // String
    BinaryType elementType = BinaryType::Object; // Array
    PrimitiveType elementPrimitive = PrimitiveType::None;
    std::string elementClass;
    std::vector<Value> values; // members of a class, elements of an array
};

struct Graph {
    std::int32_t rootId = 0;
    std::vector<Object> objects;
    std::unordered_map<std::int32_t, std::uint32_t> byId;
    std::vector<std::string> texts;

    const Object& Root() const { return objects[byId.at(rootId)]; }
    // The object a reference or inline value stands for; nullptr for nulls and primitives.
    const Object* Target(const Value& value) const;
};

Result<Graph> Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

} // namespace Engine::Nrbf
