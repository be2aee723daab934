/*
 * Parses a stream in one forward pass by recursive descent. Run checks the header and loops over
 * top-level records; Record dispatches on the tag and, for classes and arrays, calls Members or
 * Elements, which call Record again for nested ones. Finished objects go into one flat vector, and
 * values point to them by index or by id. References may point forward, so they are checked after
 * the last record. Errors are thrown through Fail and become a failed Result in Read.
 */
#include "engine/record/NrbfReader.h"

#include "engine/record/NrbfByteReader.h"

namespace Engine::Nrbf {

// Inline values are found by index, because an inline object may have a negative or zero id that
// byId does not hold. References go through byId, and an unknown id gives nullptr.
const Object* Graph::Target(const Value& value) const {
    if (value.kind == Value::Kind::Inline)
        return &objects[value.index];
    if (value.kind == Value::Kind::Reference) {
        auto it = byId.find(value.id);
        return it == byId.end() ? nullptr : &objects[it->second];
    }
    return nullptr;
}

namespace {

class Parser {
public:
    // Keeps a reference to the limits, so they must outlive the parser. Read meets this by
    // creating and running the parser within one call.
    Parser(std::span<const std::uint8_t> bytes, const Limits& limits)
        : in(bytes, limits.maxTextBytes), size(bytes.size()), limits(limits) {}

    // Works once per parser, as it consumes the input and moves the graph out at the end.
    Graph Run() {
        // Tested before the first byte is read, so an oversized stream costs no parsing.
        if (size > limits.maxBytes)
            Fail("the stream is larger than " + std::to_string(limits.maxBytes) + " bytes");
        if (in.Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("the stream does not start with a serialization header");
        graph.rootId = in.I32();
        in.I32(); // header id
        std::int32_t major = in.I32();
        std::int32_t minor = in.I32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            // Remembered before the tag is read, so messages name the byte where the record
            // starts.
            std::size_t at = in.Position();
            auto type = in.Byte();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd))
                break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                Library();
                continue;
            }
            // Top-level records start at depth 0.
            Value v = Record(type, at, 0);
            if (v.kind != Value::Kind::Inline)
                Fail("a reference or null outside any object at byte " + std::to_string(at));
            Object& object = graph.objects[v.index];
            // A top-level object can be reached just through its id, so one without a positive id
            // would be lost to the graph.
            if (object.id <= 0)
                Fail("a top-level record at byte " + std::to_string(at) + " has no positive object id");
        }
        // Done after the loop because a member may refer to an object that comes later in the
        // stream. Nested objects lie in the same flat vector, so this covers them without
        // recursion.
        for (const auto& object : graph.objects)
            for (const auto& value : object.values)
                if (value.kind == Value::Kind::Reference && !graph.byId.count(value.id))
                    Fail("a reference to object " + std::to_string(value.id) +
                         ", which the stream does not define");
        // Root() looks the id up with at(), which would throw if this check let a missing root
        // through.
        if (!graph.byId.count(graph.rootId))
            Fail("the root object " + std::to_string(graph.rootId) + " is not in the stream");
        return std::move(graph);
    }

private:
    [[noreturn]] static void Fail(const std::string& why) { ByteReader::Fail(why); }

    void Library() {
        std::int32_t id = in.I32();
        std::string name = in.Text();
        // emplace leaves an existing entry alone and reports it, which turns a repeated id into an
        // error instead of a silent replacement.
        if (!libraries.emplace(id, std::move(name)).second)
            Fail("library " + std::to_string(id) + " is declared twice");
    }

    // Also called for the check alone: where a type detail names a library, the result is dropped
    // and an undeclared id still fails.
    const std::string& LibraryName(std::int32_t id) {
        auto it = libraries.find(id);
        if (it == libraries.end())
            Fail("library " + std::to_string(id) + " is used before it is declared");
        return it->second;
    }

    // Nested objects are added while their parent is still being read, so children get lower
    // indexes than the parent. If object 1 holds one inline text, the text gets index 0 and object
    // 1 gets index 1.
    std::uint32_t NewObject(Object object) {
        if (graph.objects.size() >= limits.maxObjects)
            Fail("the stream has more than " + std::to_string(limits.maxObjects) + " records");
        auto index = static_cast<std::uint32_t>(graph.objects.size());
        // Ids of zero or below are stored but not indexed, so they may repeat and cannot be the
        // target of a reference.
        if (object.id > 0 && !graph.byId.emplace(object.id, index).second)
            Fail("object " + std::to_string(object.id) + " is defined twice");
        graph.objects.push_back(std::move(object));
        return index;
    }

    Value InlineValue(std::uint32_t index) {
        Value v;
        v.kind = Value::Kind::Inline;
        v.index = index;
        return v;
    }

    // Reads the part common to both class records: id, name, member count and names. The id goes
    // back through the parameter because it belongs to the object, not to the shared layout.
    std::shared_ptr<ClassMeta> ClassInfo(std::int32_t& id) {
        id = in.I32();
        auto meta = std::make_shared<ClassMeta>();
        meta->name = in.Text();
        std::int32_t count = in.Count("member count");
        if (count > limits.maxMembers)
            Fail("class " + meta->name + " has " + std::to_string(count) + " members, over the limit");
        for (std::int32_t i = 0; i < count; ++i)
            meta->memberNames.push_back(in.Text());
        return meta;
    }

    // Reads two runs: first a type code for every member, then details for those whose code calls
    // for them. Reading both in one loop would misread the stream, as the first detail comes after
    // the last code.
    void MemberTypes(ClassMeta& meta) {
        const size_t count = meta.memberNames.size();
        for (size_t i = 0; i < count; ++i) {
            auto code = in.Byte();
            if (code > 7)
                Fail("unknown member type " + std::to_string(code) + " in class " + meta.name);
            meta.memberTypes.push_back(static_cast<BinaryType>(code));
        }
        // Filled to full length first, so one index serves all the member vectors, including
        // members that have no detail.
        meta.memberPrimitives.assign(count, PrimitiveType::None);
        meta.memberClasses.assign(count, {});
        for (size_t i = 0; i < count; ++i) {
            switch (meta.memberTypes[i]) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                meta.memberPrimitives[i] = in.Primitive();
                break;
            case BinaryType::SystemClass:
                meta.memberClasses[i] = in.Text();
                break;
            case BinaryType::Class:
                meta.memberClasses[i] = in.Text();
                // The id has to be consumed even though it is not kept, or the next detail would
                // start four bytes early.
                LibraryName(in.I32());
                break;
            default:
                break;
            }
        }
    }

    // Reads one value per member in layout order. Primitive members have no tag and are decoded by
    // their declared type; the rest start with a record tag and go one level deeper.
    void Members(Object& object, int depth) {
        const auto& meta = *object.meta;
        object.values.reserve(meta.memberNames.size());
        for (size_t i = 0; i < meta.memberNames.size(); ++i) {
            if (meta.memberTypes[i] == BinaryType::Primitive) {
                object.values.push_back(in.PrimitiveValue(meta.memberPrimitives[i], graph.texts));
            } else {
                std::size_t at = in.Position();
                object.values.push_back(Record(MemberRecordType(), at, depth + 1));
            }
        }
    }

    // Libraries may precede any member's record.
    std::uint8_t MemberRecordType() {
        for (;;) {
            auto type = in.Byte();
            if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary))
                return type;
            Library();
        }
    }

    void Elements(Object& array, std::int32_t length, int depth) {
        // Compares with what is left of the budget instead of adding, so the sum cannot overflow.
        // With a limit of 100 and 90 used, a length of 20 fails because 20 exceeds 10. Since
        // elements never passes the limit, the subtraction cannot wrap.
        if (static_cast<size_t>(length) > limits.maxElements - elements)
            Fail("arrays hold more than " + std::to_string(limits.maxElements) + " elements in all");
        elements += static_cast<size_t>(length);
        if (array.elementType == BinaryType::Primitive) {
            // Requires the fewest bytes these elements can take before reserving, so a short
            // stream that claims a huge length fails ahead of the allocation.
            in.Need(static_cast<size_t>(length) * ByteReader::MinimumSize(array.elementPrimitive));
            array.values.reserve(static_cast<size_t>(length));
            for (std::int32_t i = 0; i < length; ++i)
                array.values.push_back(in.PrimitiveValue(array.elementPrimitive, graph.texts));
            return;
        }
        // Each element takes at least one byte, so the remaining bytes bound the real allocation.
        array.values.reserve(std::min(static_cast<size_t>(length), in.Remaining()));
        std::int32_t filled = 0;
        // Counts elements, not records, because one null run can fill many slots. With length 5, a
        // text, a run of 3 nulls and a reference make three records.
        while (filled < length) {
            std::size_t at = in.Position();
            auto type = MemberRecordType();
            if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
                type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                std::int32_t nulls = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                         ? in.Byte()
                                         : in.Count("null count");
                // Checked before inserting, so the array never grows past its declared length,
                // which has already been charged to the element budget.
                if (nulls > length - filled)
                    Fail("a run of nulls at byte " + std::to_string(at) + " overruns its array");
                array.values.insert(array.values.end(), static_cast<size_t>(nulls), Value{});
                filled += nulls;
                continue;
            }
            array.values.push_back(Record(type, at, depth + 1));
            ++filled;
        }
    }

    // One record at a member, element or top-level position; inline objects come back as Inline values.
    Value Record(std::uint8_t type, std::size_t at, int depth) {
        // Stops the recursion before it can exhaust the stack. With maxDepth 64, a record at depth
        // 64 is still read and one at 65 fails.
        if (depth > limits.maxDepth)
            Fail("records nest deeper than " + std::to_string(limits.maxDepth) + " levels");
        switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull:
            return Value{};
        case RecordType::MemberReference: {
            Value v;
            v.kind = Value::Kind::Reference;
            v.id = in.I32();
            // Whether the target exists is left to the end of Run; here just ids that could not be
            // in byId are refused.
            if (v.id <= 0)
                Fail("a reference to object " + std::to_string(v.id) + " at byte " + std::to_string(at));
            return v;
        }
        case RecordType::MemberPrimitiveTyped:
            return in.PrimitiveValue(in.Primitive(), graph.texts);
        case RecordType::BinaryObjectString: {
            Object object;
            object.kind = Object::Kind::String;
            object.id = in.I32();
            object.text = in.Text();
            return InlineValue(NewObject(std::move(object)));
        }
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes: {
            Object object;
            auto meta = ClassInfo(object.id);
            MemberTypes(*meta);
            if (static_cast<RecordType>(type) == RecordType::ClassWithMembersAndTypes)
                meta->library = LibraryName(in.I32());
            object.meta = meta;
            // Registered before the members are read, so a nested value of the same class can
            // already reuse this layout. Negative ids count as well, which inline value records
            // rely on; 0 is left out.
            if (object.id != 0)
                metadata[object.id] = meta;
            Members(object, depth);
            return InlineValue(NewObject(std::move(object)));
        }
        // Carries its own id and the id of an earlier object whose layout it shares. The layout
        // must already have been read, since without it the members cannot be decoded. The shared
        // pointer lets both objects use one ClassMeta.
        case RecordType::ClassWithId: {
            Object object;
            object.id = in.I32();
            std::int32_t metadataId = in.I32();
            auto it = metadata.find(metadataId);
            if (it == metadata.end())
                Fail("a record at byte " + std::to_string(at) + " reuses the layout of object " +
                     std::to_string(metadataId) + ", which has none");
            object.meta = it->second;
            Members(object, depth);
            return InlineValue(NewObject(std::move(object)));
        }
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            Object array;
            array.kind = Object::Kind::Array;
            array.id = in.I32();
            std::int32_t length = in.Count("array length");
            auto rt = static_cast<RecordType>(type);
            // Only the primitive array states its element type; for the other two the tag implies
            // it.
            if (rt == RecordType::ArraySinglePrimitive) {
                array.elementType = BinaryType::Primitive;
                array.elementPrimitive = in.Primitive();
            } else {
                array.elementType =
                    rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
            Elements(array, length, depth);
            return InlineValue(NewObject(std::move(array)));
        }
        case RecordType::BinaryArray: {
            Object array;
            array.kind = Object::Kind::Array;
            array.id = in.I32();
            auto shape = in.Byte();
            if (shape > 5)
                Fail("unknown array shape " + std::to_string(shape) + " at byte " + std::to_string(at));
            std::int32_t rank = in.Count("array rank");
            // With rank fixed at 1, exactly one length follows, and at most one lower bound.
            if (rank != 1)
                Fail("arrays of rank " + std::to_string(rank) + " are not supported");
            std::int32_t length = in.Count("array length");
            auto arrayShape = static_cast<BinaryArrayType>(shape);
            if (arrayShape == BinaryArrayType::Rectangular ||
                arrayShape == BinaryArrayType::RectangularOffset)
                Fail("rectangular arrays are not supported");
            // Read to stay aligned and then dropped, so elements are indexed from zero whatever
            // the bound says. Jagged arrays need no other treatment, as their elements are
            // records.
            if (arrayShape == BinaryArrayType::SingleOffset || arrayShape == BinaryArrayType::JaggedOffset)
                in.I32(); // lower bound
            auto elementCode = in.Byte();
            if (elementCode > 7)
                Fail("unknown element type " + std::to_string(elementCode) + " at byte " +
                     std::to_string(at));
            array.elementType = static_cast<BinaryType>(elementCode);
            switch (array.elementType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                array.elementPrimitive = in.Primitive();
                break;
            case BinaryType::SystemClass:
                array.elementClass = in.Text();
                break;
            case BinaryType::Class:
                array.elementClass = in.Text();
                LibraryName(in.I32());
                break;
            default:
                break;
            }
            // The primitive code read above describes the inner arrays. Elements tests for
            // Primitive alone, so these elements are read as tagged records.
            if (array.elementType == BinaryType::PrimitiveArray)
                array.elementType = BinaryType::ObjectArray; // its elements are array records
            Elements(array, length, depth);
            return InlineValue(NewObject(std::move(array)));
        }
        // Fail does not return, so these cases cannot run into the next one.
        case RecordType::BinaryLibrary:
            Fail("a library record where a value was expected at byte " + std::to_string(at));
        case RecordType::MessageEnd:
            Fail("the stream ends inside an object at byte " + std::to_string(at));
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembers:
            Fail("records without member types are not supported (byte " + std::to_string(at) + ")");
        case RecordType::ObjectNullMultiple:
        case RecordType::ObjectNullMultiple256:
            Fail("a run of nulls outside an array at byte " + std::to_string(at));
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            Fail("remote method calls are not object files");
        // Tags without a case leave the switch and reach the error below it.
        default:
            break;
        }
        Fail("unknown record type " + std::to_string(type) + " at byte " + std::to_string(at));
    }

    ByteReader in;
    size_t size;
    const Limits& limits;
    // Running total over all arrays in the stream, so many small arrays are capped like one large
    // one.
    size_t elements = 0;
    Graph graph;
    std::unordered_map<std::int32_t, std::string> libraries;
    // Layouts by the id of the object that brought them. Kept apart from byId because it also
    // holds negative ids.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> metadata;
};

} // namespace

// Turns parse errors and failed allocations into a failed Result; other exceptions pass through.
// The graph leaves the parser just on success, so callers do not see a partial one.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    try {
        return Parser(bytes, limits).Run();
    } catch (const ReadFailure& failure) {
        return Result<Graph>::Fail(failure.what());
    } catch (const std::bad_alloc&) {
        return Result<Graph>::Fail("the stream needs more memory than is available");
    }
}

} // namespace Engine::Nrbf
