// Level file decoding and validation; a file with any fault is refused as a whole.
#include "kit/core/LoadingManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace Kit {

// Turns the JSON text of a level into a LevelData, or into a list of errors that name the field at
// fault. LoadFromText parses the text, reads the top-level values and hands each board to
// ReadField; both write to one Reader, so reading goes on past a fault and the list is complete at
// the end. The level is handed over only if that list stayed empty. Loading from a file or a level
// pack only fetches the text and ends in the same path, with the data folder as fallback for the
// pack.
const char* TargetKindName(TargetKind k) {
    switch (k) {
    case TargetKind::SCORE:
        return "SCORE";
    case TargetKind::COLLECT:
        return "COLLECT";
    case TargetKind::BLOCKS:
        return "BLOCKS";
    case TargetKind::INGREDIENTS:
        return "INGREDIENTS";
    }
    return "?";
}

// The field is empty for faults of the whole document, such as broken JSON, and is then left out:
// "a.json: cannot be read" against "a.json: limit: is missing".
std::string LevelError::Text() const {
    std::string out = file;
    if (!field.empty())
        out += ": " + field;
    return out + ": " + reason;
}

namespace {

using nlohmann::json;

// Collects errors while values are read. Int and Bool write to out only on success, so after a
// fault or an absent key the caller's default stays in place and reading can go on. Their return
// value tells whether a value was stored; false for an absent optional key comes without an error.
class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    void Error(const std::string& field, const std::string& reason) {
        errors.push_back({file, field, reason});
    }

    // Keys outside the allowed set are reported: a misspelt key would otherwise be silently ignored.
    void OnlyKeys(const json& obj, const std::string& at, std::initializer_list<const char*> keys) {
        // Held as std::string so that the lookup compares text; a set of const char* would compare
        // addresses.
        std::set<std::string> allowed(keys.begin(), keys.end());
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (!allowed.count(it.key()))
                Error(Join(at, it.key()), "unknown field");
    }

    // An empty at stands for the top level, so Join("", "limit") is "limit" and Join("fields[0]",
    // "maxRows") is "fields[0].maxRows".
    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

    // Both bounds are inclusive. An absent key is an error only when required is set.
    bool Int(const json& obj, const std::string& at, const char* key, int& out, int lo, int hi,
             bool required) {
        if (!obj.contains(key)) {
            if (required)
                Error(Join(at, key), "is missing");
            return false;
        }
        // The contains check above must come first: operator[] on a const json object has no
        // defined result for a key that is not there.
        const json& v = obj[key];
        // A number written with a fraction part, even 5.0, is a float to the parser and is refused
        // here.
        if (!v.is_number_integer()) {
            Error(Join(at, key), std::string("must be an integer, not ") + v.type_name());
            return false;
        }
        // Read wider than int so that the range check comes before the narrowing: 3000000000 is
        // reported as out of range instead of wrapping to a negative int.
        const auto n = v.get<long long>();
        if (n < lo || n > hi) {
            Error(Join(at, key), "must be between " + std::to_string(lo) + " and " + std::to_string(hi) +
                                     ", not " + std::to_string(n));
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    bool Bool(const json& obj, const std::string& at, const char* key, bool& out) {
        if (!obj.contains(key))
            return false;
        if (!obj[key].is_boolean()) {
            Error(Join(at, key), std::string("must be true or false, not ") + obj[key].type_name());
            return false;
        }
        out = obj[key].get<bool>();
        return true;
    }

    std::string file;
    std::vector<LevelError> errors;
};

// Follows the fall directions square by square from start. Reaching kNoCell means that items leave
// the path, so there is no loop.
bool HasLoop(const Board& b, Cell start) {
    Cell at = start;
    // The walk needs a limit because it can run into a loop that does not pass through start, and
    // would then never meet either return below.
    for (int i = 0; i <= kMaxSquares; ++i) {
        at = b.Downstream(at);
        if (at == kNoCell)
            return false;
        if (at == start)
            return true;
    }
    // More steps than the board has squares means that some square was visited twice, so the path
    // from start leads into a loop.
    return true;
}

// Reads one board into out and reports faults under the path at. The level's colorLimit must be
// read already, since item and target colours are checked against it. After a fault, out may be
// half filled; that does no harm because the caller drops the whole level when there is an error.
void ReadField(Reader& rd, const json& f, const std::string& at, const LevelData& level, FieldData& out) {
    if (!f.is_object()) {
        rd.Error(at, "must be an object");
        return;
    }
    rd.OnlyKeys(f, at, {"maxRows", "maxCols", "noRegenLevel", "grid", "targets", "ingredients", "timeBombs"});
    const bool rowsOk = rd.Int(f, at, "maxRows", out.maxRows, 1, kMaxSize, true);
    const bool colsOk = rd.Int(f, at, "maxCols", out.maxCols, 1, kMaxSize, true);
    rd.Bool(f, at, "noRegenLevel", out.noRegenLevel);

    // Stays false until the whole grid has been parsed. The later checks that count squares or
    // items depend on it, so a broken grid does not bring a trail of follow-up errors.
    bool gridOk = false;
    if (!f.contains("grid") || !f["grid"].is_array()) {
        rd.Error(Reader::Join(at, "grid"), "must be an array of row strings");
    } else if (rowsOk && colsOk) {
        const json& g = f["grid"];
        if (static_cast<int>(g.size()) != out.maxRows) {
            rd.Error(Reader::Join(at, "grid"),
                     "has " + std::to_string(g.size()) + " rows, maxRows is " + std::to_string(out.maxRows));
        } else {
            std::string text;
            gridOk = true;
            // Each row is parsed alone first, so that a fault can be named by its row and all bad
            // rows are reported in one go. The joined text is parsed into the real board only when
            // every row passed.
            for (std::size_t r = 0; r < g.size(); ++r) {
                const std::string rowAt = Reader::Join(at, "grid[" + std::to_string(r) + "]");
                if (!g[r].is_string()) {
                    rd.Error(rowAt, "must be a string");
                    gridOk = false;
                    continue;
                }
                const std::string row = g[r].get<std::string>();
                // The rows are joined with line breaks below, so a break inside a string would add
                // a row and shift the ones after it.
                if (row.find_first_of("/\n") != std::string::npos) {
                    rd.Error(rowAt, "one row per string; '/' and line breaks are not allowed");
                    gridOk = false;
                    continue;
                }
                Board one;
                std::string why;
                if (!Board::Parse(row, one, &why)) {
                    // A row parsed alone is always row 0 to the parser. That seven-character
                    // prefix is cut off, as rowAt already holds the real row number.
                    rd.Error(rowAt, why.rfind("row 0, ", 0) == 0 ? why.substr(7) : why);
                    gridOk = false;
                    continue;
                }
                if (one.Cols() != out.maxCols) {
                    rd.Error(rowAt, "has " + std::to_string(one.Cols()) + " squares, maxCols is " +
                                        std::to_string(out.maxCols));
                    gridOk = false;
                    continue;
                }
                text += row + "\n";
            }
            if (gridOk)
                gridOk = Board::Parse(text, out.board, nullptr);
        }
    }

    if (f.contains("ingredients")) {
        const json& ing = f["ingredients"];
        const std::string ia = Reader::Join(at, "ingredients");
        if (!ing.is_object()) {
            rd.Error(ia, "must be an object");
        } else {
            rd.OnlyKeys(ing, ia, {"total", "onBoard", "chance"});
            // The total is required once the ingredients object is there; onBoard and chance may
            // be left out and keep the defaults of FieldData.
            rd.Int(ing, ia, "total", out.ingredientsTotal, 1, 50, true);
            rd.Int(ing, ia, "onBoard", out.ingredientsOnBoard, 1, 10, false);
            rd.Int(ing, ia, "chance", out.ingredientChance, 1, 100, false);
        }
    }
    if (f.contains("timeBombs")) {
        const json& tb = f["timeBombs"];
        const std::string ta = Reader::Join(at, "timeBombs");
        if (!tb.is_object()) {
            rd.Error(ta, "must be an object");
        } else {
            rd.OnlyKeys(tb, ta, {"chance", "timer"});
            rd.Int(tb, ta, "chance", out.timeBombChance, 1, 50, true);
            rd.Int(tb, ta, "timer", out.timeBombTimer, 1, 99, false);
        }
    }

    // What the board holds and generates decides which targets can be reached.
    int preIngredients = 0, exits = 0, clearable = 0, generators = 0;
    // Runs after the ingredients object is read, because the exit checks below need
    // ingredientsTotal as well as the items on the grid.
    if (gridOk) {
        const Board& b = out.board;
        for (int r = 0; r < b.Rows(); ++r)
            for (int c = 0; c < b.Cols(); ++c) {
                const Cell cell = CellOf(r, c);
                const Square& sq = b.SquareAt(cell);
                const Item& it = b.ItemAt(cell);
                const std::string where =
                    Reader::Join(at, "grid[" + std::to_string(r) + "]") + " column " + std::to_string(c);
                if (sq.IsNone())
                    continue;
                if (sq.exit && !sq.HoldsItems())
                    rd.Error(where, "an exit must be a normal square");
                exits += sq.exit;
                clearable += sq.type == SquareTypes::BLOCK || sq.type == SquareTypes::THRIVING;
                generators += b.IsGenerator(cell);
                // Ingredients are counted and skip the colour check. For other items colours count
                // from 0, so colorLimit 4 allows 0 to 3 and colour 4 is reported.
                if (it.present && it.currentType == ItemsTypes::INGREDIENT)
                    ++preIngredients;
                else if (it.present && it.color >= level.colorLimit)
                    rd.Error(where, std::string("colour '") + ColorLetter(it.color) +
                                        "' is beyond colorLimit " + std::to_string(level.colorLimit));
                if (it.present && it.currentType == ItemsTypes::TimeBomb && it.timer < 1)
                    rd.Error(where, "a time bomb needs at least 1 turn");
                // The break ends only this row, so a loop is named at most once per row instead of
                // at each square that leads into it. Squares further right in the row are not
                // checked or counted.
                if (HasLoop(b, cell)) {
                    rd.Error(where, "fall directions make a loop");
                    break;
                }
            }
        if (generators == 0)
            rd.Error(Reader::Join(at, "grid"), "no square generates new items (every column is covered)");
        // Ingredients placed in the grid and those still to come count together. Exits and
        // ingredients need each other: either one without the other is an error.
        const int ingredients = preIngredients + out.ingredientsTotal;
        if (exits > 0 && ingredients == 0)
            rd.Error(Reader::Join(at, "grid"), "has an exit but the board has no ingredient");
        if (ingredients > 0 && exits == 0)
            rd.Error(Reader::Join(at, "grid"), "has ingredients but no exit ('_')");
    }

    const std::string ta = Reader::Join(at, "targets");
    if (!f.contains("targets") || !f["targets"].is_array() || f["targets"].empty()) {
        rd.Error(ta, "must be a non-empty array");
        return;
    }
    const json& ts = f["targets"];
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const std::string ti = ta + "[" + std::to_string(i) + "]";
        const json& t = ts[i];
        if (!t.is_object()) {
            rd.Error(ti, "must be an object");
            continue;
        }
        rd.OnlyKeys(t, ti, {"type", "color", "count"});
        // A target that is no object or has no known type is skipped with continue. One with a bad
        // count or colour is still added, but its error already keeps the level from being handed
        // over.
        TargetGoal goal;
        if (!t.contains("type") || !t["type"].is_string()) {
            rd.Error(ti + ".type", "must be one of SCORE, COLLECT, BLOCKS, INGREDIENTS");
            continue;
        }
        const std::string type = t["type"].get<std::string>();
        if (type == "SCORE") {
            goal.type = TargetKind::SCORE;
            rd.Int(t, ti, "count", goal.count, 1, 10'000'000, true);
        } else if (type == "COLLECT") {
            goal.type = TargetKind::COLLECT;
            rd.Int(t, ti, "count", goal.count, 1, 999, true);
            if (!t.contains("color")) {
                // A colour may be a single letter known to ColorFromLetter or an integer; the
                // range of the integer is checked after this chain.
                rd.Error(ti + ".color", "is missing");
            } else if (t["color"].is_string() && t["color"].get<std::string>().size() == 1 &&
                       ColorFromLetter(t["color"].get<std::string>()[0]) >= 0) {
                goal.color = ColorFromLetter(t["color"].get<std::string>()[0]);
            } else if (t["color"].is_number_integer()) {
                goal.color = t["color"].get<int>();
            } else {
                rd.Error(ti + ".color", "must be a colour letter (r g b y p o) or a number 0-5");
            }
            // With colorLimit 4, colour 3 passes and 4 is refused. A negative colour is reported
            // here only if the file gave it as a number, since a missing or malformed colour has
            // its own error above.
            if (goal.color >= level.colorLimit ||
                (t.contains("color") && goal.color < 0 && t["color"].is_number_integer()))
                rd.Error(ti + ".color", "the level never generates colour " + std::to_string(goal.color) +
                                            " (colorLimit is " + std::to_string(level.colorLimit) + ")");
        } else if (type == "BLOCKS") {
            goal.type = TargetKind::BLOCKS;
            if (t.contains("count"))
                rd.Error(ti + ".count", "a BLOCKS target clears every block; it takes no count");
            // Without a parsed grid, clearable is 0 merely because nothing was counted, hence the
            // gridOk test.
            if (gridOk && clearable == 0)
                rd.Error(ti, "the board has no block or thriving block to clear");
        } else if (type == "INGREDIENTS") {
            goal.type = TargetKind::INGREDIENTS;
            // The supply is compared only when the count was read and the grid is known. With 1
            // ingredient in the grid and a total of 2, a count of 3 passes and 4 is refused.
            if (rd.Int(t, ti, "count", goal.count, 1, 50, true) && gridOk &&
                goal.count > preIngredients + out.ingredientsTotal)
                rd.Error(ti + ".count", "needs " + std::to_string(goal.count) +
                                            " ingredients, the board has " +
                                            std::to_string(preIngredients + out.ingredientsTotal));
        } else {
            rd.Error(ti + ".type", "unknown target '" + type + "'");
            continue;
        }
        out.targets.push_back(goal);
    }
}

} // namespace

// The file argument is only a label for the error messages; nothing is opened here. The level
// number is not set either, that is left to LoadForPlay.
LevelLoad LoadingManager::LoadFromText(std::string_view text, const std::string& file) {
    LevelLoad result;
    Reader rd(file);
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        // Re-parse with exceptions only for the position of the fault.
        std::string why = "not valid JSON";
        try {
            const json again = json::parse(text.begin(), text.end());
            (void)again;
        } catch (const json::parse_error& e) {
            why = std::string("not valid JSON: ") + e.what();
        }
        result.errors.push_back({file, "", why});
        return result;
    }
    if (!doc.is_object()) {
        result.errors.push_back({file, "", "the level must be a JSON object"});
        return result;
    }
    LevelData level;
    rd.OnlyKeys(doc, "",
                {"limit", "limitType", "star1", "star2", "star3", "colorLimit", "enableMarmalade", "fields",
                 "description"});
    if (!doc.contains("limitType")) {
        rd.Error("limitType", "is missing");
    } else if (doc["limitType"] == "MOVES" || doc["limitType"] == 0) {
        level.limitType = LimitType::MOVES;
    } else if (doc["limitType"] == "TIME" || doc["limitType"] == 1) {
        level.limitType = LimitType::TIME;
    } else {
        rd.Error("limitType", "must be \"MOVES\" or \"TIME\" (or 0 / 1)");
    }
    // The range of limit depends on its type, so limitType has to be read first: 1 to 200 moves,
    // or 10 to 3600 for a time level.
    if (level.limitType == LimitType::MOVES)
        rd.Int(doc, "", "limit", level.limit, 1, 200, true);
    else
        rd.Int(doc, "", "limit", level.limit, 10, 3600, true);
    rd.Int(doc, "", "colorLimit", level.colorLimit, 3, kMaxColors, true);
    const bool s1 = rd.Int(doc, "", "star1", level.star1, 1, 10'000'000, true);
    const bool s2 = rd.Int(doc, "", "star2", level.star2, 1, 10'000'000, true);
    const bool s3 = rd.Int(doc, "", "star3", level.star3, 1, 10'000'000, true);
    // Compared only when all three were read, otherwise a default would take part and cause a
    // second, misleading error. Equal thresholds pass: 100, 100, 200 is accepted, 300, 200, 400 is
    // not.
    if (s1 && s2 && s3 && !(level.star1 <= level.star2 && level.star2 <= level.star3))
        rd.Error("star1", "star thresholds must rise: star1 <= star2 <= star3");
    rd.Bool(doc, "", "enableMarmalade", level.enableMarmalade);
    if (doc.contains("description")) {
        if (doc["description"].is_string())
            level.description = doc["description"].get<std::string>();
        else
            rd.Error("description", "must be a string");
    }
    // The tests run left to right, so the size is asked only of a value known to be an array.
    if (!doc.contains("fields") || !doc["fields"].is_array() || doc["fields"].empty() ||
        doc["fields"].size() > 5) {
        rd.Error("fields", "must be an array of 1 to 5 boards");
    } else {
        for (std::size_t i = 0; i < doc["fields"].size(); ++i) {
            FieldData fd;
            ReadField(rd, doc["fields"][i], "fields[" + std::to_string(i) + "]", level, fd);
            level.fields.push_back(std::move(fd));
        }
    }
    // Errors and level exclude each other: one error anywhere, even in the last board, leaves
    // result.level empty.
    result.errors = std::move(rd.errors);
    if (result.errors.empty())
        result.level = std::move(level);
    return result;
}

LevelLoad LoadingManager::LoadFromFile(const std::filesystem::path& path) {
    // Opened in binary so that the bytes reach the parser unchanged, with no line-ending
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelLoad r;
        r.errors.push_back({path.string(), "", "cannot be read"});
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str(), path.string());
}

std::filesystem::path LoadingManager::LevelPath(const std::filesystem::path& dataRoot, int levelNumber) {
    return dataRoot / "Levels" / ("Level_" + std::to_string(levelNumber) + ".json");
}

// Tests for Level_1, Level_2 and so on until one is not there: with files 1, 2 and 4 the result is
// 2. Contents are not read, so a level that would fail the checks still counts. The error_code
// form makes a file system error end the count instead of throwing.
int LoadingManager::LevelCount(const std::filesystem::path& dataRoot) {
    std::error_code ec;
    int n = 0;
    while (std::filesystem::is_regular_file(LevelPath(dataRoot, n + 1), ec))
        ++n;
    return n;
}

LevelLoad LoadingManager::LoadForPlay(int levelNumber, const std::filesystem::path& dataRoot,
                                      const PackLevelSource& pack) {
    std::vector<LevelError> packErrors;
    // An empty std::function means no pack; calling it would throw.
    if (pack) {
        if (std::optional<std::string> text = pack(levelNumber)) {
            LevelLoad r = LoadFromText(*text, "levels pack: Level_" + std::to_string(levelNumber));
            if (r.level) {
                r.level->levelNumber = levelNumber;
                r.fromPack = true;
                return r;
            }
            // Kept for the caller even if the fallback succeeds, so a bad pack record does not go
            // unnoticed. The list stays empty when the pack simply lacks the level.
            packErrors = std::move(r.errors);
        }
    }
    // Two arguments select the overload that reads only the data folder, so this is no recursion.
    LevelLoad r = LoadForPlay(levelNumber, dataRoot);
    r.packErrors = std::move(packErrors);
    return r;
}

// Numbers may come from either source, and packLevels may be unsorted or hold duplicates: files 1
// to 3 with pack levels {5, 4} give 5.
int LoadingManager::LevelCount(const std::filesystem::path& dataRoot, const std::vector<int>& packLevels) {
    std::error_code ec;
    int n = 0;
    // The pack list is searched first, so the disk is asked only about levels the list does not
    // hold.
    while (std::find(packLevels.begin(), packLevels.end(), n + 1) != packLevels.end() ||
           std::filesystem::is_regular_file(LevelPath(dataRoot, n + 1), ec))
        ++n;
    return n;
}

LevelLoad LoadingManager::LoadForPlay(int levelNumber, const std::filesystem::path& dataRoot) {
    LevelLoad r = LoadFromFile(LevelPath(dataRoot, levelNumber));
    // On failure there is no level to number, and the errors are returned as they are.
    if (r.level)
        r.level->levelNumber = levelNumber;
    return r;
}

} // namespace Kit
