// Writes a declared record as a [MS-NRBF] stream: lists as generic List`1 records, records that are .NET
// value types inline, other records by reference, enumerations by value.
#pragma once

#include "engine/record/NrbfFormat.h"
#include "engine/record/NrbfTypes.h"
#include "engine/record/Record.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

// Walks a record's declared fields and emits one stream. Encode writes the header, the library and
// the root record; WriteMember then puts each field straight into the output or, for lists and
// reference records, writes a reference and queues the body. Draining the queue writes those
// bodies, which may queue more. The id counter and the class table run through the whole stream
// and are not reset, so a stream needs a fresh encoder. Queued tasks hold references into the
// root, which has to stay alive and unchanged until Encode returns.
class NrbfEncoder {
public:
    explicit NrbfEncoder(std::string library) : library(std::move(library)) {}

    // Ids come from one counter: the root takes 1 and the library 2. If the root's one field is a
    // list of ints, the root record refers to 3, WriteList then writes object 3 and refers to 4,
    // and WriteArray writes object 4.
    template <Record T> std::vector<std::uint8_t> Encode(const T& root) {
        out.Record(Nrbf::RecordType::SerializedStreamHeader);
        const std::int32_t rootId = nextId++;
        out.I32(rootId);
        // Header id, followed by format version 1.0, the version the reader accepts.
        out.I32(-1);
        out.I32(1);
        out.I32(0);
        // The library record has to precede the first class, because class records name their
        // library by this id.
        libraryId = nextId++;
        out.Record(Nrbf::RecordType::BinaryLibrary);
        out.I32(libraryId);
        out.Text(library);
        WriteClass(rootId, root);
        while (!pending.empty()) {
            // Taken off the queue before it runs, since the task itself may push new tasks at the
            // back.
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
        out.Record(Nrbf::RecordType::MessageEnd);
        return out.Take();
    }

private:
    // Must agree with WriteMember: a Primitive member is a bare value without a record tag, while
    // the other codes announce a record, so a mismatch would misalign the rest of the stream.
    // WriteMember writes an enumeration as a class record, which Class matches.
    template <class T> static Nrbf::BinaryType BinaryTypeOf() {
        using U = typename NrbfDetail::Unwrap<T>::type;
        using B = Nrbf::BinaryType;
        if constexpr (NrbfDetail::IsPrimitive<U>)
            return B::Primitive;
        else if constexpr (std::is_same_v<U, std::string>)
            return B::String;
        else if constexpr (IsVector<U>::value)
            return B::SystemClass;
        else
            return B::Class;
    }

    // Details follow the type codes as a second run: a code for primitives, a name for lists, a
    // name and library id for classes, nothing for strings. The branches mirror BinaryTypeOf,
    // because a reader decides by that code how much to read here.
    template <class T> void AdditionalInfo() {
        using U = typename NrbfDetail::Unwrap<T>::type;
        if constexpr (NrbfDetail::IsPrimitive<U>)
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<U>()));
        else if constexpr (std::is_same_v<U, std::string>)
            return;
        else if constexpr (IsVector<U>::value)
            out.Text(NrbfDetail::TypeName<U>(library));
        else {
            out.Text(NrbfDetail::TypeName<U>());
            out.I32(libraryId);
        }
    }

    // Type of the _items array of a List of U, and its extra information.
    template <class U> Nrbf::BinaryType ArrayTypeOf() {
        using E = typename NrbfDetail::Unwrap<U>::type;
        using B = Nrbf::BinaryType;
        if constexpr (NrbfDetail::IsPrimitive<E>)
            return B::PrimitiveArray;
        else if constexpr (std::is_same_v<E, std::string>)
            return B::StringArray;
        else if constexpr (IsVector<E>::value)
            return B::SystemClass;
        else
            return B::Class;
    }
    // Has to stay in step with ArrayTypeOf, as AdditionalInfo does with BinaryTypeOf. The []
    // suffix is there because _items is an array of the element type, not one element.
    template <class U> void ArrayAdditionalInfo() {
        using E = typename NrbfDetail::Unwrap<U>::type;
        if constexpr (NrbfDetail::IsPrimitive<E>)
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<E>()));
        else if constexpr (std::is_same_v<E, std::string>)
            return;
        else if constexpr (IsVector<E>::value)
            out.Text(NrbfDetail::TypeName<E>(library) + "[]");
        else {
            out.Text(NrbfDetail::TypeName<E>() + "[]");
            out.I32(libraryId);
        }
    }

    // Returns true when the class was seen before and a ClassWithId record was written.
    bool ClassHeader(std::int32_t id, const std::string& name) {
        auto it = classIds.find(name);
        if (it != classIds.end()) {
            out.Record(Nrbf::RecordType::ClassWithId);
            out.I32(id);
            out.I32(it->second);
            return true;
        }
        classIds.emplace(name, id);
        return false;
    }

    // The layout goes out in a fixed order: names, type codes, type details, library id. Each run
    // goes over T::Fields() again, so the nth entry in one belongs to the nth in the others.
    template <Record T> void WriteClass(std::int32_t id, const T& value) {
        const std::string name = NrbfDetail::TypeName<T>();
        if (!ClassHeader(id, name)) {
            out.Record(Nrbf::RecordType::ClassWithMembersAndTypes);
            out.I32(id);
            out.Text(name);
            constexpr auto count = std::tuple_size_v<decltype(T::Fields())>;
            out.I32(static_cast<std::int32_t>(count));
            std::apply([&](const auto&... field) { (out.Text(field.name), ...); }, T::Fields());
            std::apply(
                [&](const auto&... field) {
                    (out.U8(static_cast<std::uint8_t>(
                         BinaryTypeOf<std::remove_cvref_t<decltype(value.*(field.member))>>())),
                     ...);
                },
                T::Fields());
            std::apply(
                [&](const auto&... field) {
                    (AdditionalInfo<std::remove_cvref_t<decltype(value.*(field.member))>>(), ...);
                },
                T::Fields());
            out.I32(libraryId);
        }
        // Values carry no names, so they have to come in the same order as the names above, also
        // when the layout was reused.
        ForEachField(value, [&](const auto&, const auto& member) { WriteMember(member); });
    }

    template <class T> void WriteMember(const T& value) {
        using Nrbf::RecordType;
        // Tested before the arithmetic branch, which bool would also satisfy, so that it is
        // written as exactly one byte, 0 or 1.
        if constexpr (std::is_same_v<T, bool>) {
            out.U8(value ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
            out.Value(value);
        } else if constexpr (NrbfDateLike<T>) {
            out.Value(static_cast<std::int64_t>(NrbfDate<T>::ToData(value)));
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.Record(RecordType::BinaryObjectString);
            // Each text gets an id of its own, even when an equal text was written before.
            out.I32(nextId++);
            out.Text(value);
        } else if constexpr (IsOptional<T>::value) {
            using Inner = typename T::value_type;
            // Null is a record of its own, so it fits just where a record is expected. A bare
            // primitive has no tag that could say null, and enumerations and value types are held
            // back likewise.
            static_assert(!NrbfDetail::IsPrimitive<Inner> && !std::is_enum_v<Inner> &&
                              !NrbfValueType<Inner>::value,
                          "only texts, lists and reference records can be absent in object files");
            if (value)
                WriteMember(*value);
            else
                out.Record(RecordType::ObjectNull);
        } else if constexpr (std::is_enum_v<T>) {
            // .NET writes an enumeration as an inline value record with the one member value__.
            const std::int32_t id = -(nextId++);
            using Raw = std::underlying_type_t<T>;
            if (!ClassHeader(id, NrbfDetail::TypeName<T>())) {
                out.Record(RecordType::ClassWithMembersAndTypes);
                out.I32(id);
                out.Text(NrbfDetail::TypeName<T>());
                out.I32(1);
                out.Text("value__");
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
                out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<Raw>()));
                out.I32(libraryId);
            }
            // The bare underlying value completes the record. After a ClassWithId header it is all
            // that follows.
            out.Value(static_cast<Raw>(value));
        } else if constexpr (IsVector<T>::value) {
            const std::int32_t id = nextId++;
            out.Record(RecordType::MemberReference);
            out.I32(id);
            // The task keeps a reference to the list inside the root, not a copy, and the body is
            // written under the id just announced.
            pending.push_back([this, id, &value] { WriteList(id, value); });
        } else {
            static_assert(Record<T>,
                          "object file fields must be primitives, text, enumerations, lists or records");
            if constexpr (NrbfValueType<T>::value) {
                // The whole body goes here, in the middle of the parent's values, so value types
                // nested in value types recurse instead of queueing.
                WriteClass(-(nextId++), value);
            } else {
                const std::int32_t id = nextId++;
                out.Record(RecordType::MemberReference);
                out.I32(id);
                pending.push_back([this, id, &value] { WriteClass(id, value); });
            }
        }
    }

    // Writes the three private fields of a .NET List: the array reference, the size and the
    // version. The elements follow later as an object of their own.
    template <class V> void WriteList(std::int32_t id, const V& list) {
        using U = typename V::value_type;
        if (!ClassHeader(id, NrbfDetail::TypeName<V>(library))) {
            out.Record(Nrbf::RecordType::SystemClassWithMembersAndTypes);
            out.I32(id);
            out.Text(NrbfDetail::TypeName<V>(library));
            out.I32(3);
            out.Text("_items");
            out.Text("_size");
            out.Text("_version");
            out.U8(static_cast<std::uint8_t>(ArrayTypeOf<U>()));
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
            ArrayAdditionalInfo<U>();
            out.U8(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Int32));
            out.U8(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Int32));
        }
        const std::int32_t arrayId = nextId++;
        out.Record(Nrbf::RecordType::MemberReference);
        out.I32(arrayId);
        // The first count is _size, the second fills _version.
        out.I32(static_cast<std::int32_t>(list.size()));
        out.I32(static_cast<std::int32_t>(list.size()));
        pending.push_back([this, arrayId, &list] { WriteArray(arrayId, list); });
    }

    // Picks the array record by element type. The element order is the list's, and an empty list
    // still produces an array record, with length 0.
    template <class V> void WriteArray(std::int32_t id, const V& list) {
        using U = typename V::value_type;
        using E = typename NrbfDetail::Unwrap<U>::type;
        const auto length = static_cast<std::int32_t>(list.size());
        // Elements follow as bare values with no tags, which leaves no room for null; hence
        // optional elements are kept out of this branch.
        if constexpr (NrbfDetail::IsPrimitive<E> && !IsOptional<U>::value) {
            out.Record(Nrbf::RecordType::ArraySinglePrimitive);
            out.I32(id);
            out.I32(length);
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<E>()));
            for (const auto& item : list)
                WriteMember(item);
        } else if constexpr (std::is_same_v<E, std::string>) {
            out.Record(Nrbf::RecordType::ArraySingleString);
            out.I32(id);
            out.I32(length);
            for (const auto& item : list)
                WriteMember(item);
        } else {
            out.Record(Nrbf::RecordType::BinaryArray);
            out.I32(id);
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryArrayType::Single));
            // Rank 1, then the length of that single dimension.
            out.I32(1);
            out.I32(length);
            if constexpr (IsVector<E>::value) {
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::SystemClass));
                out.Text(NrbfDetail::TypeName<E>(library));
            } else {
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Class));
                out.Text(NrbfDetail::TypeName<E>());
                out.I32(libraryId);
            }
            // Each element is a full record here: a reference for lists and reference records, an
            // inline body for value types and enumerations.
            for (const auto& item : list)
                WriteMember(item);
        }
    }

    std::string library;
    Nrbf::ByteWriter out;
    // Shared by objects, texts, arrays and the library. It starts at 1, so 0 is not handed out.
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    // Type name to the id of the first record written with that layout.
    std::unordered_map<std::string, std::int32_t> classIds;
    std::deque<std::function<void()>> pending;
};

// Builds an encoder for this one call, so no ids or class names carry over between streams.
template <Record T> std::vector<std::uint8_t> NrbfEncode(const T& root, std::string library) {
    return NrbfEncoder(std::move(library)).Encode(root);
}

} // namespace Engine
