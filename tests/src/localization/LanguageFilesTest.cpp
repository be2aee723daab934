// The shipped language files: same texts in both languages, every id the game uses present and documented.
#include "src/localization/Language.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tovaro::Localization::Language;
using Tovaro::Localization::SystemLanguage;

// Checks the shipped Portuguese and English files against each other, against the README table and
// against the ids found in the game's source. A text's id is its index in the language's list, so
// both lists need the same length and the same meaning at each index. LoadShipped parses a
// language file, ReadmeRows turns the table into rows, and IdsUsedInCode scans source files as
// plain text; the tests then compare the results. The helpers read from disk on each call and keep
// nothing between tests.
std::filesystem::path LanguagesDir() {
    return TestSupport::RepoRoot() / "data" / "Languages";
}

// Binary mode keeps line ends and UTF-8 bytes as they are on disk, which matters because texts are
// compared byte for byte.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file that cannot be parsed is recorded as a failure, and the caller gets a default Language
// whose text list is empty but not null, so it can still ask for the size.
Language LoadShipped(const char* file) {
    auto language = Language::FromJsonText(ReadAll(LanguagesDir() / file));
    if (!language) {
        ADD_FAILURE() << file << ": " << language.ErrorText();
        return {};
    }
    return *language;
}

// One table row. The texts are stored already unescaped, ready to compare with the language files;
// where is free text that only has to be non-empty.
struct ReadmeRow {
    int id;
    std::string where;
    std::string portuguese;
    std::string english;
};

// The README table writes a line break inside a text as <br> and a bar (between plural forms) as \|.
std::string FromCell(std::string cell) {
    std::string out;
    // The index advances by the length of what was matched, so there is no step in the loop
    // header. For example, um\|dois becomes um|dois. Near the end compare sees a shorter
    // remainder, which does not match, and the characters are copied one by one.
    for (size_t i = 0; i < cell.size();) {
        if (cell.compare(i, 4, "<br>") == 0) {
            out += '\n';
            i += 4;
        } else if (cell.compare(i, 2, "\\|") == 0) {
            out += '|';
            i += 2;
        } else {
            out += cell[i++];
        }
    }
    return out;
}

// "| 12 | where | pt | en |"; a bar inside a text is escaped.
std::vector<ReadmeRow> ReadmeRows() {
    std::vector<ReadmeRow> rows;
    std::istringstream in(ReadAll(LanguagesDir() / "README.md"));
    std::string line;
    while (std::getline(in, line)) {
        // The length check comes first because size() - 2 here and size() - 4 below are unsigned
        // and would wrap on a shorter line.
        if (line.size() < 4 || line.compare(0, 2, "| ") != 0 || line.compare(line.size() - 2, 2, " |") != 0)
            continue;
        std::vector<std::string> cells;
        // Drops two characters at each end: "| 12 | where | pt | en |" becomes "12 | where | pt |
        // en".
        std::string body = line.substr(2, line.size() - 4);
        for (size_t start = 0;;) {
            // A separator is a bar with a space on both sides. An escaped bar has a backslash
            // before it, so it never splits a cell.
            size_t bar = body.find(" | ", start);
            cells.push_back(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 3;
        }
        // The digit test drops the heading and the dashed line below it. The empty check is
        // separate because an empty cell has no non-digit either, and stoi would throw on it.
        if (cells.size() != 4 || cells[0].empty() ||
            cells[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        rows.push_back({std::stoi(cells[0]), cells[1], FromCell(cells[2]), FromCell(cells[3])});
    }
    return rows;
}

// Ids written as literals in the game's code: GetStringId(135), TextId::Localized(12), LookText{240, ...},
// idText = 2, ...
void CollectIds(const std::string& text, const std::string& where, std::map<int, std::string>& used) {
    const char* calls[] = {"GetStringId(", "TextId::Localized(", "LookText{"};
    for (const char* call : calls)
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            // Only a literal number counts; a variable or a minus sign after the call is passed
            // over. If nothing follows, npos fails the size test below. For GetStringId(135), stoi
            // stops at the bracket and gives 135; emplace keeps the first file seen for an id.
            size_t digits = text.find_first_not_of(" ", at + std::string(call).size());
            if (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
                used.emplace(std::stoi(text.substr(digits)), where);
        }
    // Fields named idText, idTextLevel, idWaitMode... given a literal: "idText = 2".
    for (size_t at = text.find("id"); at != std::string::npos; at = text.find("id", at + 1)) {
        // Without this test "validText = 2" would count as a use, since it contains "idText" after
        // other letters.
        bool wordStart =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        if (!wordStart || (text.compare(at, 6, "idText") != 0 && text.compare(at, 10, "idWaitMode") != 0))
            continue;
        size_t end = at;
        // Runs to the end of the name, because the match above covers just its beginning:
        // idTextLevel has to be skipped whole before looking for the equals sign.
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        size_t equals = text.find_first_not_of(" ", end);
        // A comparison such as "idText == 2" assigns nothing and is left out.
        if (equals >= text.size() || text[equals] != '=' || text.compare(equals, 2, "==") == 0)
            continue;
        size_t digits = text.find_first_not_of(" ", equals + 1);
        if (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            used.emplace(std::stoi(text.substr(digits)), where);
    }
}

// Maps an id to one file that mentions it, so that a failure can say where the id is used. A
// folder that does not exist is skipped.
std::map<int, std::string> IdsUsedInCode() {
    std::map<int, std::string> used;
    for (const char* folder : {"src", "app", "kit"}) {
        auto root = TestSupport::RepoRoot() / folder;
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            CollectIds(ReadAll(entry.path()),
                       std::filesystem::relative(entry.path(), TestSupport::RepoRoot()).string(), used);
        }
    }
    return used;
}

// Ids the game's screens name for their messages (redemption, referral, forms, statement, modal pages).
const std::vector<int> idsNamedByScreens = {12,  57,  123, 135, 139, 140, 141,
                                            142, 143, 144, 145, 168, 205, 206};

TEST(LanguageFiles, BothLanguagesParseWithTheSameNumberOfTexts) {
    Language portuguese = LoadShipped("Portuguese.txt");
    Language english = LoadShipped("English.txt");
    EXPECT_EQ(portuguese.name, "Portuguese");
    EXPECT_EQ(portuguese.systemLanguage, SystemLanguage::Portuguese);
    EXPECT_EQ(english.name, "English");
    EXPECT_EQ(english.systemLanguage, SystemLanguage::English);
    // Two empty lists would also have equal sizes, so emptiness is ruled out first.
    ASSERT_FALSE(portuguese.texts->empty());
    EXPECT_EQ(portuguese.texts->size(), english.texts->size());
}

TEST(LanguageFiles, ReadmeTableMatchesBothFilesTextForText) {
    Language portuguese = LoadShipped("Portuguese.txt");
    Language english = LoadShipped("English.txt");
    auto rows = ReadmeRows();
    // A table that no longer parses would give no rows and let the loop below pass without
    // checking anything.
    ASSERT_FALSE(rows.empty());
    std::set<int> listed;
    for (const auto& row : rows) {
        SCOPED_TRACE("README id " + std::to_string(row.id));
        // insert reports false in second when the id is already in the set, which means a second
        // row for it.
        EXPECT_TRUE(listed.insert(row.id).second) << "listed twice";
        // Rows hold digits only, so the id cannot be negative and the cast keeps its value. The
        // assertion ends the test before an index past the list is used.
        ASSERT_LT(static_cast<size_t>(row.id), portuguese.texts->size());
        EXPECT_EQ((*portuguese.texts)[row.id], row.portuguese);
        EXPECT_EQ((*english.texts)[row.id], row.english);
        EXPECT_FALSE(row.portuguese.empty());
        EXPECT_FALSE(row.english.empty());
        EXPECT_FALSE(row.where.empty());
    }
    // An id with a text but no row would be undocumented; one without text is a free slot in both files.
    for (size_t id = 0; id < portuguese.texts->size(); ++id) {
        // Ids with a row were compared above; what remains has to be empty in both languages.
        if (listed.count(static_cast<int>(id)))
            continue;
        EXPECT_EQ((*portuguese.texts)[id], "") << "id " << id << " has a Portuguese text but no README row";
        EXPECT_EQ((*english.texts)[id], "") << "id " << id << " has an English text but no README row";
    }
}

TEST(LanguageFiles, EveryIdTheGameUsesHasATextInBothLanguages) {
    Language portuguese = LoadShipped("Portuguese.txt");
    Language english = LoadShipped("English.txt");
    std::map<int, std::string> wanted = IdsUsedInCode();
    // emplace does not overwrite, so an id the scan also found keeps its file name in the failure
    // message.
    for (int id : idsNamedByScreens)
        wanted.emplace(id, "screen messages");
    for (const auto& [id, where] : wanted) {
        SCOPED_TRACE("id " + std::to_string(id) + " used in " + where);
        ASSERT_GE(id, 0);
        ASSERT_LT(static_cast<size_t>(id), portuguese.texts->size());
        EXPECT_NE((*portuguese.texts)[id], "");
        EXPECT_NE((*english.texts)[id], "");
    }
}

TEST(LanguageFiles, PlaceholdersAgreeBetweenLanguages) {
    Language portuguese = LoadShipped("Portuguese.txt");
    Language english = LoadShipped("English.txt");
    // Collects the braced parts of a text as a multiset: their order may differ between languages
    // but their number may not. "{0} de {1}" agrees with "{1} of {0}", while "{0} {0}" does not
    // agree with "{0}". An opening brace with no closing one adds nothing.
    auto placeholders = [](const std::string& text) {
        std::multiset<std::string> found;
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            size_t close = text.find('}', open);
            if (close != std::string::npos)
                found.insert(text.substr(open, close - open + 1));
        }
        return found;
    };
    // The shorter length keeps both indexes in range; a difference in length is reported by the
    // first test.
    size_t count = std::min(portuguese.texts->size(), english.texts->size());
    for (size_t id = 0; id < count; ++id)
        EXPECT_EQ(placeholders((*portuguese.texts)[id]), placeholders((*english.texts)[id])) << "id " << id;
}

} // namespace
