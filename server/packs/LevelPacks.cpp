/*
 * Stores level packs as rows of level_packs, each with a version, its level list, size, digest and
 * the bytes as hex text. Publish gives a pack the next version, Current picks the highest one not
 * removed, and Find and Bytes fetch one by number. Removing only stamps removed_at: the row stays,
 * so List still shows it and its version is not handed out again.
 */
#include "server/packs/LevelPacks.h"

#include "server/clock/Clock.h"
#include "server/packs/PackDigest.h"

#include "common/Hex.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Server::LevelPacks {

namespace {

// InfoOf reads these columns by position, so the order here and the indexes there must change
// together. The pack's bytes are left out, which keeps listings from loading whole packs.
constexpr const char* kColumns = "version, levels, size, sha256, created_at, removed_at";

LevelPackInfo InfoOf(const SqlRow& row) {
    LevelPackInfo info;
    info.version = row.Int(0);
    info.levels = LevelsFromText(row.Text(1));
    info.size = row.Int(2);
    info.sha256 = row.Text(3);
    info.createdAt = row.Int(4);
    // A null removed_at marks a pack still on offer.
    info.removed = !row.IsNull(5);
    return info;
}

} // namespace

std::string LevelsText(const std::vector<int>& levels) {
    std::string text;
    for (int level : levels)
        text += (text.empty() ? "" : ",") + std::to_string(level);
    return text;
}

// Reads what LevelsText writes, but skips pieces that are not whole numbers and sorts the rest:
// "3,x,12a,1" gives 1 and 3.
std::vector<int> LevelsFromText(const std::string& text) {
    std::vector<int> levels;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Without a further comma the length is npos, and substr then takes everything that is
        // left.
        const std::string_view one = rest.substr(0, comma);
        int value = 0;
        auto [end, ec] = std::from_chars(one.data(), one.data() + one.size(), value);
        if (ec == std::errc{} && end == one.data() + one.size())
            levels.push_back(value);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

int64_t NextVersion(SqlConnection& conn, int64_t builtInVersion) {
    // Removed packs count too, so a version never comes back with other content. MAX over an empty
    // table gives a null, taken as 0.
    SqlRows rows = conn.Query("SELECT MAX(version) FROM level_packs");
    const int64_t highest = rows.empty() ? 0 : rows[0].OptionalInt(0).value_or(0);
    // Stays above the built-in version as well: with 4 as the highest stored and 6 built in, the
    // next is 7.
    return std::max(highest, builtInVersion) + 1;
}

LevelPackInfo Publish(SqlConnection& conn, const std::string& bytes, const std::vector<int>& levels,
                      int64_t builtInVersion) {
    LevelPackInfo info;
    info.version = NextVersion(conn, builtInVersion);
    info.levels = levels;
    // Sorted before storing, so the info returned here lists the levels in the same order as one
    // read back later.
    std::sort(info.levels.begin(), info.levels.end());
    info.size = static_cast<int64_t>(bytes.size());
    // Size and digest describe the raw bytes, not the hex text, which is twice as long.
    info.sha256 = PackDigest::Sha256Hex(bytes);
    info.createdAt = Clock::NowMs();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    conn.Exec("INSERT INTO level_packs (version, levels, size, sha256, bytes_hex, created_at) "
              "VALUES ($1, $2, $3, $4, $5, $6)",
              {info.version, LevelsText(info.levels), info.size, info.sha256,
               Common::Hex::Encode({data, bytes.size()}, Common::Hex::Case::Lower), info.createdAt});
    return info;
}

std::vector<LevelPackInfo> List(SqlConnection& conn) {
    std::vector<LevelPackInfo> list;
    for (const SqlRow& row :
         conn.Query(std::string("SELECT ") + kColumns + " FROM level_packs ORDER BY version"))
        list.push_back(InfoOf(row));
    return list;
}

std::optional<LevelPackInfo> Current(SqlConnection& conn) {
    // When the newest pack is removed, the one before it becomes current again: of 1, 2 and 3 with
    // 3 removed, this gives 2. With none left the result is empty.
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns +
                              " FROM level_packs WHERE removed_at IS NULL ORDER BY version DESC LIMIT 1");
    if (rows.empty())
        return std::nullopt;
    return InfoOf(rows[0]);
}

std::optional<LevelPackInfo> Find(SqlConnection& conn, int64_t version) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns +
                                  " FROM level_packs WHERE version = $1 AND removed_at IS NULL",
                              {version});
    if (rows.empty())
        return std::nullopt;
    return InfoOf(rows[0]);
}

std::optional<std::string> Bytes(SqlConnection& conn, int64_t version) {
    SqlRows rows =
        conn.Query("SELECT bytes_hex FROM level_packs WHERE version = $1 AND removed_at IS NULL", {version});
    if (rows.empty())
        return std::nullopt;
    return Common::Hex::Decode(rows[0].Text(0));
}

bool Remove(SqlConnection& conn, int64_t version) {
    // Find sees only packs not yet removed, so an unknown version or a second removal returns
    // false and the first removal time is kept.
    if (!Find(conn, version))
        return false;
    conn.Exec("UPDATE level_packs SET removed_at = $2 WHERE version = $1", {version, Clock::NowMs()});
    return true;
}

} // namespace Server::LevelPacks
