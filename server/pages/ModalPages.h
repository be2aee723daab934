// The page lists of the game's server-driven modals: stored per list name, served by ordering, set by
// operators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct ModalPage {
    int64_t ordering = 1;
    std::string title;
    // Either a decimal text id the game looks up in its language files, or the text itself.
    std::string description;
    std::string imgPath;
};

class ModalPages {
public:
    // A list beyond this many pages is refused, so no reply makes the game build thousands of pages.
    static constexpr int64_t kMaxOrdering = 50;
    static constexpr size_t kMaxTitle = 200;
    static constexpr size_t kMaxDescription = 2000;
    static constexpr size_t kMaxImgPath = 1000;

    // The pages of one list in ordering order; none for a list without pages.
    static std::vector<ModalPage> List(SqlConnection& conn, const std::string& list);
    // Checks the page (ordering 1 to kMaxOrdering, lengths, an http(s) picture URL or none); the error text
    // names the field. Replaces the page of the same ordering.
    static std::optional<std::string> Validate(const std::string& list, const ModalPage& page);
    static void Set(SqlConnection& conn, const std::string& list, const ModalPage& page);
    // True when a page was removed.
    static bool Remove(SqlConnection& conn, const std::string& list, int64_t ordering);
    static int64_t Clear(SqlConnection& conn, const std::string& list);
};

} // namespace Server
