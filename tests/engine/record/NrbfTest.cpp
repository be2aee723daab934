/*
 * Tests reading and writing of the .NET binary serialization format (NRBF) against streams
 * assembled by hand. The record types at the top give .NET class names and member lists, and the
 * Stream helper turns short hex pieces, texts and numbers into bytes. One complete sample stream
 * serves several tests: it is decoded as it stands, cut at every length, and patched to provoke
 * type and size errors. The others compare the writer's bytes with a literal layout, send values
 * through both directions, and feed malformed streams whose error text must name the problem.
 */
#include "engine/record/NrbfDateTime.h"
#include "engine/record/NrbfRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Vec {
    float x = 0;
    float y = 0;
    // A value type is stored inline inside its owner, so a Click holds the vector's record itself
    // where a class would be held through an object reference.
    static constexpr bool IsValueType = true;
    static constexpr std::string_view FullName = "MyVector2";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("x", &Vec::x), Engine::MakeField("y", &Vec::y));
    }
};

// The tuple lists members in the order the sample streams store them; the values follow that order
// with no names beside them, so the two must stay in step.
struct Click {
    Vec startPoint;
    Vec endPoint;
    std::string state;
    std::string createdEvent;
    float start_time = 0;
    float end_time = 0;
    float deltaTime = 0;
    static constexpr std::string_view FullName = "ClickEvent";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("startPoint", &Click::startPoint),
                               Engine::MakeField("endPoint", &Click::endPoint),
                               Engine::MakeField("state", &Click::state),
                               Engine::MakeField("createdEvent", &Click::createdEvent),
                               Engine::MakeField("start_time", &Click::start_time),
                               Engine::MakeField("end_time", &Click::end_time),
                               Engine::MakeField("deltaTime", &Click::deltaTime));
    }
};

struct Events {
    std::vector<Click> eventos;
    static constexpr std::string_view FullName = "DataEvents";
    static constexpr auto Fields() { return std::make_tuple(Engine::MakeField("eventos", &Events::eventos)); }
};

// The fixed 32-bit underlying type matches the size of an enumeration value in the stream, and 7
// shows that the number is kept and not a position in the list.
enum class Level : std::int32_t { Easy = 0, Hard = 7 };

// Gathers the field kinds that the touch data does not use. The optional text is separate from a
// plain string because it can tell null from empty.
struct Mixed {
    bool flag = false;
    std::int64_t big = 0;
    double ratio = 0;
    Level level = Level::Easy;
    std::vector<int> scores;
    std::vector<std::string> names;
    std::optional<std::string> note;
    static constexpr std::string_view FullName = "Tovaro.Mixed";
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("flag", &Mixed::flag), Engine::MakeField("big", &Mixed::big),
            Engine::MakeField("ratio", &Mixed::ratio), Engine::MakeField("level", &Mixed::level),
            Engine::MakeField("scores", &Mixed::scores), Engine::MakeField("names", &Mixed::names),
            Engine::MakeField("note", &Mixed::note));
    }
};

} // namespace

// The unnamed namespace is closed and reopened around this line because a specialization must be
// declared in a namespace that encloses the template.
template <> struct Engine::EnumFullName<Level> { static constexpr std::string_view value = "Tovaro.Level"; };

namespace {

using Bytes = std::vector<std::uint8_t>;

// A literal stream written piece by piece: hex bytes ("09 03000000"), texts with their length prefix, int32s.
struct Stream {
    Bytes bytes;
    // Spaces are dropped and digits are taken in pairs, so "09 03000000" becomes 09 03 00 00 00.
    // Integers inside hex text must therefore be written low byte first: 03000000 means 3.
    Stream& Hex(const std::string& hex) {
        std::string digits;
        for (char c : hex)
            if (c != ' ')
                digits.push_back(c);
        for (size_t i = 0; i + 1 < digits.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        return *this;
    }
    // The format stores lengths in groups of seven bits with the top bit marking a further byte,
    // so a single byte is right only below 128. The longest text here, kList, has 119 characters.
    Stream& Text(const std::string& text) {
        bytes.push_back(static_cast<std::uint8_t>(text.size())); // fixtures keep texts under 128 bytes
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Writes the low byte first. Going through an unsigned value keeps the shifts well defined for
    // negative ids: -7 becomes F9 FF FF FF.
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Copies the bit pattern and not the numeric value: 1.5f is 0x3FC00000, written as 00 00 C0
    // 3F.
    Stream& F32(float v) {
        std::uint32_t raw;
        std::memcpy(&raw, &v, 4);
        return I32(static_cast<std::int32_t>(raw));
    }
};

const std::string kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Built from kLib, so it must stay after it; within one source file, such globals are initialised
// in order of definition.
const std::string kList = "System.Collections.Generic.List`1[[ClickEvent, " + kLib + "]]";

// What .NET writes for two touches in a list of capacity 4: the second ClickEvent and every later MyVector2
// reuse the first layout (ClassWithId), and the unused capacity is a run of nulls.
Stream DotNetStyleFile() {
    Stream s;
    // Record 00 is the header: root object 1, header id -1, then format version 1.0.
    s.Hex("00 01000000 FFFFFFFF 01000000 00000000");
    s.Hex("0C 02000000").Text(kLib);
    // Record 05 describes a class from a library: object id, name, member count and names, a type
    // code per member, any extra type details, and the library id. Type 03 is a system class, so
    // the list's full name follows.
    s.Hex("05 01000000").Text("DataEvents").I32(1).Text("eventos").Hex("03").Text(kList).Hex("02000000");
    // Record 09 refers to object 3, which is defined only further on, so the reader has to resolve
    // references after meeting the objects.
    s.Hex("09 03000000");
    s.Hex("04 03000000").Text(kList).I32(3).Text("_items").Text("_size").Text("_version");
    // Codes 04 00 00 mean a class followed by two primitives. The extra details come afterwards in
    // the same order: class name and library for the first, then 08 (Int32) for each of the
    // others.
    s.Hex("04 00 00").Text("ClickEvent[]").Hex("02000000 08 08");
    // The values of _items, _size and _version: a reference to array 4, then 2 and 2.
    s.Hex("09 04000000").I32(2).I32(2);
    s.Hex("07 04000000 00 01000000 04000000 04").Text("ClickEvent").Hex("02000000");
    // Two references and a run of two nulls (0D 02) fill the declared array length of 4.
    s.Hex("09 05000000 09 06000000 0D 02");
    s.Hex("05 05000000").Text("ClickEvent").I32(7);
    for (const char* name :
         {"startPoint", "endPoint", "state", "createdEvent", "start_time", "end_time", "deltaTime"})
        s.Text(name);
    // The type codes are two classes, two strings (01) and three primitives. Strings need no
    // further detail, so just the two class names and three 0B codes (Single) follow, and then the
    // library id of the ClickEvent itself.
    s.Hex("04 04 01 01 00 00 00")
        .Text("MyVector2")
        .Hex("02000000")
        .Text("MyVector2")
        .Hex("02000000 0B 0B 0B 02000000");
    s.Hex("05")
        .I32(-7)
        .Text("MyVector2")
        .I32(2)
        .Text("x")
        .Text("y")
        .Hex("00 00 0B 0B 02000000")
        .F32(1.5f)
        .F32(-2.25f);
    // Record 01 gives a new object id, -8, and the id of the object whose layout it reuses, -7;
    // the values follow at once.
    s.Hex("01").I32(-8).I32(-7).F32(1.5f).F32(-2.25f);
    s.Hex("06 09000000").Text("Playing");
    s.Hex("06 0A000000").Text("22/12/2026 20:00:01");
    s.F32(3.0f).F32(3.25f).F32(3.25f);
    // The second ClickEvent is object 6 with the layout of object 5, so its names and types are
    // not repeated.
    s.Hex("01 06000000 05000000");
    s.Hex("01").I32(-11).I32(-7).F32(0).F32(0);
    s.Hex("01").I32(-12).I32(-7).F32(10).F32(20);
    s.Hex("06 0D000000").Text("main");
    // The second touch gets its date by reference to text object 10, so the reader must keep
    // earlier strings available by id.
    s.Hex("09 0A000000"); // the same date text object, shared by reference
    s.F32(4.0f).F32(5.5f).F32(5.5f);
    // Record 0B ends the stream.
    s.Hex("0B");
    return s;
}

} // namespace

TEST(Nrbf, ReadsADotNetStyleFile) {
    auto file = DotNetStyleFile();
    auto events = Engine::NrbfDecode<Events>(file.bytes);
    ASSERT_TRUE(events.Ok()) << events.ErrorText();
    // The count comes from _size, so the two nulls of unused capacity do not appear as items.
    ASSERT_EQ(events->eventos.size(), 2u);
    const auto& a = events->eventos[0];
    EXPECT_EQ(a.startPoint.x, 1.5f);
    EXPECT_EQ(a.endPoint.y, -2.25f);
    EXPECT_EQ(a.state, "Playing");
    EXPECT_EQ(a.createdEvent, "22/12/2026 20:00:01");
    EXPECT_EQ(a.start_time, 3.0f);
    EXPECT_EQ(a.deltaTime, 3.25f);
    const auto& b = events->eventos[1];
    EXPECT_EQ(b.endPoint.x, 10.0f);
    EXPECT_EQ(b.endPoint.y, 20.0f);
    EXPECT_EQ(b.state, "main");
    EXPECT_EQ(b.createdEvent, "22/12/2026 20:00:01");
    EXPECT_EQ(b.end_time, 5.5f);
}

// The writer's layout, byte for byte, for one touch under a one-letter library name.
TEST(Nrbf, WritesTheDotNetLayout) {
    Events events;
    Click c;
    c.startPoint = {1, 2};
    c.endPoint = {3, 4};
    c.state = "Playing";
    c.createdEvent = "x";
    c.start_time = 1.5f;
    c.end_time = c.deltaTime = 2.5f;
    events.eventos.push_back(c);
    // The library name is also embedded in the list's type name, so it changes along with the
    // argument given to NrbfEncode.
    const std::string list = "System.Collections.Generic.List`1[[ClickEvent, A]]";
    Stream s;
    s.Hex("00 01000000 FFFFFFFF 01000000 00000000 0C 02000000").Text("A");
    s.Hex("05 01000000")
        .Text("DataEvents")
        .I32(1)
        .Text("eventos")
        .Hex("03")
        .Text(list)
        .Hex("02000000 09 03000000");
    s.Hex("04 03000000").Text(list).I32(3).Text("_items").Text("_size").Text("_version");
    // The writer makes the array exactly as long as the list: size 1 and version 1, with no run of
    // nulls after the single reference.
    s.Hex("04 00 00").Text("ClickEvent[]").Hex("02000000 08 08 09 04000000 01000000 01000000");
    s.Hex("07 04000000 00 01000000 01000000 04").Text("ClickEvent").Hex("02000000 09 05000000");
    s.Hex("05 05000000").Text("ClickEvent").I32(7);
    for (const char* name :
         {"startPoint", "endPoint", "state", "createdEvent", "start_time", "end_time", "deltaTime"})
        s.Text(name);
    s.Hex("04 04 01 01 00 00 00")
        .Text("MyVector2")
        .Hex("02000000")
        .Text("MyVector2")
        .Hex("02000000 0B 0B 0B 02000000");
    // Ids come from one running counter, and value types take theirs with a minus sign. After 1 to
    // 5 for the root, library, list, array and touch, the vectors get -6 and -7 and the texts 8
    // and 9.
    s.Hex("05")
        .I32(-6)
        .Text("MyVector2")
        .I32(2)
        .Text("x")
        .Text("y")
        .Hex("00 00 0B 0B 02000000")
        .F32(1)
        .F32(2);
    s.Hex("01").I32(-7).I32(-6).F32(3).F32(4);
    s.Hex("06 08000000").Text("Playing").Hex("06 09000000").Text("x").F32(1.5f).F32(2.5f).F32(2.5f).Hex("0B");
    EXPECT_EQ(Engine::NrbfEncode(events, "A"), s.bytes);
}

TEST(Nrbf, RoundTripsEveryFieldKind) {
    Mixed m;
    m.flag = true;
    // -(2^40) does not fit in 32 bits, so a member cut to an int would come back changed.
    m.big = -(std::int64_t(1) << 40);
    m.ratio = 0.125;
    m.level = Level::Hard;
    m.scores = {3, -1, 2147483647};
    // Covers an empty text, multi-byte UTF-8, and 300 characters, whose length needs two prefix
    // bytes: AC 02.
    m.names = {"a", "", "Ol\xC3\xA1 \xF0\x9F\x98\x80", std::string(300, 'z')};
    m.note = "kept";
    auto back = Engine::NrbfDecode<Mixed>(Engine::NrbfEncode(m, "AnyLibrary, Version=1.0"));
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->big, m.big);
    EXPECT_EQ(back->ratio, 0.125);
    EXPECT_EQ(back->level, Level::Hard);
    EXPECT_EQ(back->scores, m.scores);
    EXPECT_EQ(back->names, m.names);
    EXPECT_EQ(back->note, m.note);

    // With nothing set, note must come back as null and not as an empty text, and the empty lists
    // must survive.
    Mixed empty;
    auto none = Engine::NrbfDecode<Mixed>(Engine::NrbfEncode(empty, "L"));
    ASSERT_TRUE(none.Ok()) << none.ErrorText();
    EXPECT_FALSE(none->note.has_value());
    EXPECT_TRUE(none->scores.empty());

    Events many;
    // Many touches share one layout. The values depend on i, so an item that was swapped or
    // skipped would show: item 499 has an end y of -499.
    for (int i = 0; i < 500; ++i)
        many.eventos.push_back(Click{
            {float(i), 1}, {2, float(-i)}, i % 2 ? "Playing" : "main", "t" + std::to_string(i), 1, 2, 2});
    auto read = Engine::NrbfDecode<Events>(Engine::NrbfEncode(many, "L"));
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    ASSERT_EQ(read->eventos.size(), 500u);
    EXPECT_EQ(read->eventos[499].endPoint.y, -499.0f);
    EXPECT_EQ(read->eventos[498].createdEvent, "t498");
}

TEST(Nrbf, EveryTruncationIsAnError) {
    auto bytes = DotNetStyleFile().bytes;
    // The longest cut lacks just the final 0B, so a stream whose objects are complete is still
    // refused without its end record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(Engine::NrbfDecode<Events>(part).Ok()) << "cut at " << cut;
    }
}

TEST(Nrbf, HostileOrInconsistentStreamsAreErrors) {
    // Both helpers return a new Stream by value, so bytes appended in one case do not reach
    // another. The second adds library 2, which the class records refer to.
    auto header = [] { return Stream().Hex("00 01000000 FFFFFFFF 01000000 00000000"); };
    auto withLib = [&] { return header().Hex("0C 02000000").Text("L"); };
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // Sizes are written low byte first. FFFFFF7F is 2147483647 elements, and the length bytes
    // FFFFFFFF07 give the same number in groups of seven bits. 00001000 is 1048576 integers with
    // no data behind them. In the last case all five length bytes have their top bit set, which
    // announces a sixth.
    const Case cases[] = {
        {"no header", Stream().Hex("0C 02000000").bytes, "does not start with a serialization header"},
        {"version 2", Stream().Hex("00 01000000 FFFFFFFF 02000000 00000000 0B").bytes,
         "unsupported format version"},
        {"root missing", header().Hex("0B").bytes, "root object 1 is not in the stream"},
        {"unknown record", header().Hex("63").bytes, "unknown record type 99"},
        {"a system class named by the file",
         header().Hex("04 01000000").Text("System.Diagnostics.Process").I32(0).Hex("0B").bytes,
         "expected a DataEvents, found a System.Diagnostics.Process"},
        {"dangling reference",
         withLib()
             .Hex("05 01000000")
             .Text("DataEvents")
             .I32(1)
             .Text("eventos")
             .Hex("03")
             .Text(kList)
             .Hex("02000000 09 07000000 0B")
             .bytes,
         "reference to object 7"},
        {"library never declared",
         header().Hex("05 01000000").Text("DataEvents").I32(0).Hex("09000000 0B").bytes,
         "library 9 is used before it is declared"},
        {"duplicate object id",
         withLib().Hex("06 01000000").Text("a").Hex("06 01000000").Text("b").Hex("0B").bytes,
         "object 1 is defined twice"},
        {"huge text length", header().Hex("06 01000000 FFFFFFFF07").bytes, "over the limit"},
        {"huge array, no elements", header().Hex("10 01000000 FFFFFF7F").bytes, "elements in all"},
        {"primitive array longer than the stream", header().Hex("0F 01000000 00001000 08").bytes,
         "truncated"},
        {"nulls overrun the array", header().Hex("10 01000000 02000000 0D 03").bytes, "overruns its array"},
        {"nulls outside an array",
         withLib()
             .Hex("05 01000000")
             .Text("DataEvents")
             .I32(1)
             .Text("eventos")
             .Hex("02 02000000 0D 01 0B")
             .bytes,
         "outside an array"},
        {"layout of an unknown object", header().Hex("01 01000000 05000000").bytes, "which has none"},
        {"negative member count", header().Hex("04 01000000").Text("X").Hex("FFFFFFFF").bytes,
         "negative member count"},
        {"unknown member type", header().Hex("04 01000000").Text("X").I32(1).Text("m").Hex("09").bytes,
         "unknown member type 9"},
        {"unknown primitive", header().Hex("04 01000000").Text("X").I32(1).Text("m").Hex("00 04").bytes,
         "unknown primitive type 4"},
        {"rank 2 array", header().Hex("07 01000000 02 02000000").bytes, "rank 2"},
        {"remote call", header().Hex("15").bytes, "remote method calls"},
        {"text length with a sixth byte", header().Hex("06 01000000 8080808080").bytes, "too long"},
    };
    for (const auto& c : cases) {
        auto result = Engine::NrbfDecode<Events>(c.bytes);
        ASSERT_FALSE(result.Ok()) << c.name;
        // Looks for a fragment, so the rest of the message may be reworded without breaking the
        // table.
        EXPECT_NE(result.ErrorText().find(c.error), std::string::npos)
            << c.name << ": " << result.ErrorText();
    }
}

TEST(Nrbf, DeepNestingIsCapped) {
    Stream s;
    s.Hex("00 01000000 FFFFFFFF 01000000 00000000 0C 02000000").Text("L");
    // Class N has one member n whose type is N again, so each following record is the value of the
    // previous one's member and goes one level deeper.
    s.Hex("05 01000000").Text("N").I32(1).Text("n").Hex("04").Text("N").Hex("02000000 02000000");
    // The ids run from -5 to -204 without repeats, so no duplicate-id error can come first. The
    // stream also stops without an end, so the expected text shows that the depth cap acts before
    // the data runs out.
    for (int i = 0; i < 200; ++i)
        s.Hex("01").I32(-(i + 5)).I32(1);
    auto result = Engine::NrbfDecode<Events>(s.bytes);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorText().find("nest deeper"), std::string::npos) << result.ErrorText();
}

TEST(Nrbf, MismatchedMemberTypesAndSizesAreErrors) {
    struct Case {
        const char* name;
        std::function<void(Stream&)> patch;
        const char* error;
    };
    auto base = [] {
        auto s = DotNetStyleFile();
        return s;
    };
    // Replace the list's _size (2) with 9: the list claims more items than its array holds.
    auto bytes = base().bytes;
    Stream needle;
    // These are the values of the list object: a five-byte reference to the array, then _size and
    // _version. Offset 5 is thus the low byte of _size.
    needle.Hex("09 04000000").I32(2).I32(2);
    auto it = std::search(bytes.begin(), bytes.end(), needle.bytes.begin(), needle.bytes.end());
    // Checked before the write below, because a pattern that is not found would leave an iterator
    // that must not be dereferenced.
    ASSERT_NE(it, bytes.end());
    it[5] = 9;
    auto oversize = Engine::NrbfDecode<Events>(bytes);
    ASSERT_FALSE(oversize.Ok());
    EXPECT_NE(oversize.ErrorText().find("exceeds its array"), std::string::npos) << oversize.ErrorText();

    // A float member declared as Int32 in the file.
    auto typed = base().bytes;
    Stream types;
    // Three Single codes and a library id occur together only in the ClickEvent layout; MyVector2
    // has just two. The first code belongs to start_time.
    types.Hex("0B 0B 0B 02000000");
    auto at = std::search(typed.begin(), typed.end(), types.bytes.begin(), types.bytes.end());
    ASSERT_NE(at, typed.end());
    // Int32 and Single both take four bytes, so the rest of the stream still lines up and the
    // declared type is the one thing wrong.
    at[0] = 0x08;
    auto mismatch = Engine::NrbfDecode<Events>(typed);
    ASSERT_FALSE(mismatch.Ok());
    EXPECT_NE(mismatch.ErrorText().find("start_time: expected System.Single, found System.Int32"),
              std::string::npos)
        << mismatch.ErrorText();
}

TEST(Nrbf, AcceptsAnyLibraryName) {
    Events events;
    events.eventos.push_back(Click{{1, 2}, {3, 4}, "Win", "d", 1, 2, 2});
    // The library name is written into the stream but is not matched on reading, so data saved
    // under another assembly name or version still loads.
    for (const char* library :
         {"Assembly-CSharp", "Other, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null", ""}) {
        auto back = Engine::NrbfDecode<Events>(Engine::NrbfEncode(events, library));
        ASSERT_TRUE(back.Ok()) << library << ": " << back.ErrorText();
        EXPECT_EQ(back->eventos.at(0).state, "Win");
    }
}

namespace {
// Holds dates both as a direct member and as list elements, since the two are stored in different
// places: inline in the object and inside an array.
struct Stamp {
    Engine::DateTime when;
    std::vector<Engine::DateTime> history;
    static constexpr std::string_view FullName = "Stamp";
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("when", &Stamp::when),
                               Engine::MakeField("history", &Stamp::history));
    }
};
} // namespace

TEST(Nrbf, DatesKeepTicksAndKindAndBadTicksAreErrors) {
    Stamp stamp;
    stamp.when = Engine::DateTime(2026, 12, 22, 20, 0, 1, 0, Engine::DateTimeKind::Utc);
    stamp.history = {Engine::DateTime(2020, 1, 1),
                     Engine::DateTime(2021, 2, 3, 4, 5, 6, 7, Engine::DateTimeKind::Local)};
    auto bytes = Engine::NrbfEncode(stamp, "L");
    auto back = Engine::NrbfDecode<Stamp>(bytes);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ(back->when.Ticks(), stamp.when.Ticks());
    EXPECT_EQ(back->when.Kind(), Engine::DateTimeKind::Utc);
    ASSERT_EQ(back->history.size(), 2u);
    EXPECT_EQ(back->history[1].Ticks(), stamp.history[1].Ticks());
    EXPECT_EQ(back->history[1].Kind(), Engine::DateTimeKind::Local);

    // Ticks beyond year 9999 in the first date's 8 bytes.
    const std::int64_t data = stamp.when.Ticks() | (std::int64_t(1) << 62);
    Bytes needle(8);
    std::memcpy(needle.data(), &data, 8);
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    // Sets all 62 tick bits, about 4.6e18, while year 9999 ends near 3.16e18. The kind bits are
    // zero, so the ticks alone make the value invalid.
    const std::int64_t bad = std::int64_t(0x3FFFFFFFFFFFFFFF);
    std::memcpy(&*at, &bad, 8);
    auto broken = Engine::NrbfDecode<Stamp>(bytes);
    ASSERT_FALSE(broken.Ok());
    // The message names the class and member, which tells the bad date apart from those in
    // history.
    EXPECT_NE(broken.ErrorText().find("Stamp.when: not a valid date"), std::string::npos)
        << broken.ErrorText();
}

TEST(Nrbf, ReadsAutoPropertyBackingFields) {
    Stream s;
    s.Hex("00 01000000 FFFFFFFF 01000000 00000000 0C 02000000").Text("L");
    // C# keeps an auto-property x in a field named <x>k__BackingField, so the reader must match
    // that form to the plain name x. The vector is also the root here, and so has the positive id
    // 1.
    s.Hex("05 01000000").Text("MyVector2").I32(2).Text("<x>k__BackingField").Text("<y>k__BackingField");
    s.Hex("00 00 0B 0B 02000000").F32(5).F32(6).Hex("0B");
    auto v = Engine::NrbfDecode<Vec>(s.bytes);
    ASSERT_TRUE(v.Ok()) << v.ErrorText();
    EXPECT_EQ(v->x, 5.0f);
    EXPECT_EQ(v->y, 6.0f);
}
