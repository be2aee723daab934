// The content pack container that the game downloads and the server and `tovaro ctl` build: a header, an
// index of named entries and their bytes. Client and server read it with the same hardened reader.
//
// Layout, every number little-endian:
//   0  magic "TVPK"                     4 bytes
//   4  format version (1)               uint32
//   8  entry count (1 to kMaxEntries)   uint32
//  12  index size in bytes              uint32
//  16  index: per entry, in name order
//        kind                           uint8   (1 level, 2 template; any other value is refused)
//        reserved (0)                   uint8
//        name length (1 to kMaxName)    uint16
//        offset from the file's start   uint32
//        size                           uint32  (1 to kMaxEntryBytes)
//        name                           name length bytes: letters, digits, '_', '-', '.'
//  16 + index size: the entries' bytes, each inside the file, after the index, never overlapping.
// A level entry "Level_<n>" holds the board kit's JSON level record (data/Levels/README.md); a template entry
// holds a JSON object {"type": <registered component type>, "name": <object name>, ...its fields}.
#pragma once

#include "common/Result.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::ContentPack {

// The file extension of a pack: the pack "levels" is the file "levels.tvpk".
inline constexpr const char* kExtension = ".tvpk";
inline constexpr std::string_view kMagic = "TVPK";
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderBytes = 16;
inline constexpr std::size_t kIndexEntryBytes = 12;
inline constexpr std::uint32_t kMaxEntries = 4096;
inline constexpr std::size_t kMaxName = 128;
inline constexpr std::uint32_t kMaxEntryBytes = 4u * 1024u * 1024u;
// Whole packs above this are refused before they are read, on disk or on the wire.
inline constexpr std::uint64_t kMaxPackBytes = 64u * 1024u * 1024u;
// The pack the level loader reads.
inline constexpr const char* kLevelsPack = "levels";

enum class EntryKind : std::uint8_t { Level = 1, Template = 2 };

inline const char* KindName(EntryKind kind) {
    return kind == EntryKind::Level ? "level" : "template";
}

struct Entry {
    std::string name;
    EntryKind kind = EntryKind::Level;
    std::string bytes;
};

// "Level_" and n in plain decimal: the name of level n inside a pack.
inline std::string LevelEntryName(int level) {
    return "Level_" + std::to_string(level);
}

// n of "Level_<n>" written without sign or leading zeros, or nothing.
inline std::optional<int> LevelNumberOf(std::string_view name) {
    constexpr std::string_view prefix = "Level_";
    if (!name.starts_with(prefix))
        return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 6 || digits.front() == '0')
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

inline bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

namespace Detail {

inline void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

inline std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

} // namespace Detail

// The pack's bytes, its entries in name order; the error names the entry that breaks a rule of the format.
inline Result<std::string> Write(std::vector<Entry> entries) {
    using R = Result<std::string>;
    if (entries.empty() || entries.size() > kMaxEntries)
        return R::Fail("a pack holds 1 to " + std::to_string(kMaxEntries) + " entries, not " +
                       std::to_string(entries.size()));
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::size_t indexBytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!ValidName(e.name))
            return R::Fail("entry name '" + e.name + "' is not 1 to " + std::to_string(kMaxName) +
                           " letters, digits, '_', '-' or '.'");
        if (i > 0 && entries[i - 1].name == e.name)
            return R::Fail("entry name '" + e.name + "' is given twice");
        if (e.bytes.empty() || e.bytes.size() > kMaxEntryBytes)
            return R::Fail("entry '" + e.name + "' must hold 1 to " + std::to_string(kMaxEntryBytes) +
                           " bytes");
        indexBytes += kIndexEntryBytes + e.name.size();
    }
    std::uint64_t offset = kHeaderBytes + indexBytes;
    std::uint64_t total = offset;
    for (const Entry& e : entries)
        total += e.bytes.size();
    if (total > kMaxPackBytes)
        return R::Fail("the pack would be " + std::to_string(total) + " bytes, above " +
                       std::to_string(kMaxPackBytes));
    std::string out;
    out.reserve(static_cast<std::size_t>(total));
    out.append(kMagic);
    Detail::Put(out, kFormatVersion, 4);
    Detail::Put(out, entries.size(), 4);
    Detail::Put(out, indexBytes, 4);
    for (const Entry& e : entries) {
        Detail::Put(out, static_cast<std::uint8_t>(e.kind), 1);
        Detail::Put(out, 0, 1);
        Detail::Put(out, e.name.size(), 2);
        Detail::Put(out, offset, 4);
        Detail::Put(out, e.bytes.size(), 4);
        out.append(e.name);
        offset += e.bytes.size();
    }
    for (const Entry& e : entries)
        out.append(e.bytes);
    return out;
}

// One pack read from its bytes: every offset, size and name checked before anything is handed out.
class Pack {
public:
    struct Slot {
        EntryKind kind;
        std::uint32_t offset;
        std::uint32_t size;
    };

    static Result<Pack> Read(std::string bytes);

    // The entry's bytes, or nothing when the pack has no entry of that name and kind.
    std::optional<std::string_view> Find(std::string_view name, EntryKind kind) const {
        auto it = slots.find(std::string(name));
        if (it == slots.end() || it->second.kind != kind)
            return std::nullopt;
        return std::string_view(bytes).substr(it->second.offset, it->second.size);
    }
    const std::map<std::string, Slot, std::less<>>& Entries() const { return slots; }
    // The level numbers of its "Level_<n>" entries, rising.
    std::vector<int> LevelNumbers() const {
        std::vector<int> levels;
        for (const auto& [name, slot] : slots)
            if (slot.kind == EntryKind::Level)
                if (auto n = LevelNumberOf(name))
                    levels.push_back(*n);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    std::size_t Size() const { return bytes.size(); }

private:
    std::string bytes;
    std::map<std::string, Slot, std::less<>> slots;
};

inline Result<Pack> Pack::Read(std::string data) {
    using R = Result<Pack>;
    using Detail::Get;
    if (data.size() > kMaxPackBytes)
        return R::Fail("the pack is " + std::to_string(data.size()) + " bytes, above " +
                       std::to_string(kMaxPackBytes));
    if (data.size() < kHeaderBytes || std::string_view(data).substr(0, 4) != kMagic)
        return R::Fail("not a content pack (no \"TVPK\" header)");
    const std::uint64_t version = Get(data, 4, 4);
    if (version != kFormatVersion)
        return R::Fail("pack format " + std::to_string(version) + " is not " +
                       std::to_string(kFormatVersion));
    const std::uint64_t count = Get(data, 8, 4);
    const std::uint64_t indexBytes = Get(data, 12, 4);
    if (count == 0 || count > kMaxEntries)
        return R::Fail("entry count " + std::to_string(count) + " is not 1 to " +
                       std::to_string(kMaxEntries));
    const std::uint64_t dataStart = kHeaderBytes + indexBytes;
    if (indexBytes < count * kIndexEntryBytes || dataStart > data.size())
        return R::Fail("the index of " + std::to_string(indexBytes) + " bytes does not fit the pack");
    Pack pack;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    std::size_t at = kHeaderBytes;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string where = "index entry " + std::to_string(i);
        if (at + kIndexEntryBytes > dataStart)
            return R::Fail(where + " runs past the index");
        const auto kind = Get(data, at, 1);
        const auto reserved = Get(data, at + 1, 1);
        const auto nameLength = Get(data, at + 2, 2);
        const auto offset = Get(data, at + 4, 4);
        const auto size = Get(data, at + 8, 4);
        at += kIndexEntryBytes;
        if (kind != static_cast<std::uint8_t>(EntryKind::Level) &&
            kind != static_cast<std::uint8_t>(EntryKind::Template))
            return R::Fail(where + " has the unknown kind " + std::to_string(kind));
        if (reserved != 0)
            return R::Fail(where + " has a reserved byte that is not 0");
        if (nameLength == 0 || nameLength > kMaxName || at + nameLength > dataStart)
            return R::Fail(where + " has a name of " + std::to_string(nameLength) +
                           " bytes that does not fit");
        std::string name = data.substr(at, nameLength);
        at += nameLength;
        if (!ValidName(name))
            return R::Fail(where + " has a name that is not letters, digits, '_', '-' or '.'");
        if (size == 0 || size > kMaxEntryBytes || offset < dataStart || offset + size > data.size())
            return R::Fail("entry '" + name + "' lies outside the pack's data");
        if (pack.slots.contains(name))
            return R::Fail("entry '" + name + "' is given twice");
        pack.slots.emplace(std::move(name),
                           Slot{static_cast<EntryKind>(kind), static_cast<std::uint32_t>(offset),
                                static_cast<std::uint32_t>(size)});
        spans.emplace_back(static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size));
    }
    if (at != dataStart)
        return R::Fail("the index holds " + std::to_string(dataStart - at) + " bytes past its last entry");
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (static_cast<std::uint64_t>(spans[i - 1].first) + spans[i - 1].second > spans[i].first)
            return R::Fail("two entries share bytes");
    pack.bytes = std::move(data);
    return pack;
}

} // namespace Common::ContentPack
