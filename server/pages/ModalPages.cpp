/*
 * Keeps modal pages as rows of modal_pages, keyed by list name and ordering. Validate only
 * inspects its arguments and Set writes what it is given, so a caller runs Validate first and
 * stores the page when no error text comes back. Changes are single statements, and the orderings
 * of the other pages are left alone: removing page 2 of 1, 2, 3 leaves 1 and 3.
 */
#include "server/pages/ModalPages.h"

#include "server/clock/Clock.h"
#include "server/http/ParamRule.h"
#include "server/store/SqlConnection.h"
#include "server/store/Store.h"

namespace Server {

namespace {

bool HasControl(const std::string& text, bool allowNewlines) {
    // The loop takes unsigned char so that UTF-8 bytes from 0x80 up pass; as signed values they
    // would be negative and count as below 0x20.
    for (unsigned char c : text)
        if ((c < 0x20 && !(allowNewlines && (c == '\n' || c == '\r' || c == '\t'))) || c == 0x7f)
            return true;
    return false;
}

} // namespace

std::vector<ModalPage> ModalPages::List(SqlConnection& conn, const std::string& list) {
    std::vector<ModalPage> pages;
    for (const SqlRow& row : conn.Query("SELECT ordering, title, description, img_path FROM modal_pages "
                                        "WHERE list = $1 ORDER BY ordering",
                                        {list}))
        pages.push_back({row.Int(0), row.Text(1), row.Text(2), row.Text(3)});
    return pages;
}

// Stops at the first fault. Lengths are counted in bytes, so a non-ASCII title reaches its limit
// in fewer than kMaxTitle characters.
std::optional<std::string> ModalPages::Validate(const std::string& list, const ModalPage& page) {
    if (list.empty() || list.size() > 64 || list.find_first_not_of(kIdentifierChars) != std::string::npos)
        return "list: use 1 to 64 letters, digits or -_.:";
    if (page.ordering < 1 || page.ordering > kMaxOrdering)
        return "ordering: must be from 1 to " + std::to_string(kMaxOrdering);
    if (page.title.size() > kMaxTitle || HasControl(page.title, false))
        return "title: at most " + std::to_string(kMaxTitle) + " bytes, no control characters";
    if (page.description.size() > kMaxDescription || HasControl(page.description, true))
        return "description: at most " + std::to_string(kMaxDescription) + " bytes, no control characters";
    if (!page.imgPath.empty()) {
        bool web = page.imgPath.rfind("https://", 0) == 0 || page.imgPath.rfind("http://", 0) == 0;
        if (!web || page.imgPath.size() > kMaxImgPath || HasControl(page.imgPath, false) ||
            page.imgPath.find(' ') != std::string::npos)
            return "img_path: an http or https URL of at most " + std::to_string(kMaxImgPath) +
                   " bytes, or nothing";
    }
    return std::nullopt;
}

// The upsert needs a unique key on (list, ordering). With Validate's range, that key also holds a
// list to kMaxOrdering pages.
void ModalPages::Set(SqlConnection& conn, const std::string& list, const ModalPage& page) {
    conn.Exec(
        "INSERT INTO modal_pages (list, ordering, title, description, img_path, updated_at) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (list, ordering) DO UPDATE SET title = excluded.title, "
        "description = excluded.description, img_path = excluded.img_path, updated_at = excluded.updated_at",
        {list, page.ordering, page.title, page.description, page.imgPath, Clock::NowMs()});
}

bool ModalPages::Remove(SqlConnection& conn, const std::string& list, int64_t ordering) {
    // RETURNING yields a row for each page deleted, so an empty result means there was nothing to
    // remove.
    SqlRows gone = conn.Query("DELETE FROM modal_pages WHERE list = $1 AND ordering = $2 RETURNING ordering",
                              {list, ordering});
    return !gone.empty();
}

int64_t ModalPages::Clear(SqlConnection& conn, const std::string& list) {
    return static_cast<int64_t>(
        conn.Query("DELETE FROM modal_pages WHERE list = $1 RETURNING ordering", {list}).size());
}

} // namespace Server
