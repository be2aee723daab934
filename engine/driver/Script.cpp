/*
 * Turns the text of a test script into a list of checked steps, one for each line that is neither
 * blank nor a comment. Load reads the file and hands it to Parse, which cuts it into lines; Lex
 * splits a line into words and ParseLine turns those into a ScriptStep. Nothing is run here:
 * commands, argument counts, numbers and names are checked up front, so a mistake shows before the
 * first step. The first error ends the parse, discards the steps before it and travels up as a
 * failed Result, gaining the line number in Parse and the path in Load.
 */
#include "engine/driver/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

struct Lexed {
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

// Splits a line into words; "double quoted" words may hold spaces and the escapes \" \\ \n.
Result<Lexed> Lex(std::string_view line) {
    // A quote opens a quoted word only where a word starts; inside a bare word it is an ordinary
    // character. The carriage return counts as a blank, so lines ending in CRLF give the same
    // words.
    Lexed out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line has nothing to escape; it is kept as a character
                // and the line then fails as an unclosed quote.
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    if (e == 'n')
                        word += '\n';
                    else if (e == '"' || e == '\\')
                        word += e;
                    else
                        return Result<Lexed>::Fail(std::string("unknown escape '\\") + e + "'");
                    continue;
                }
                word += c;
            }
            if (!closed)
                return Result<Lexed>::Fail("unclosed quote");
            // An empty pair of quotes still adds a word, so "" counts as an argument and can stand
            // for an empty text.
            out.words.push_back(word);
            out.quoted.push_back(true);
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        out.words.emplace_back(line.substr(i, end - i));
        out.quoted.push_back(false);
        i = end;
    }
    return out;
}

// The whole word must be the number: "12x" and "" fail. from_chars ignores the process locale, so
// the decimal point is a dot everywhere, and isfinite refuses the "inf" and "nan" that from_chars
// accepts. out may have been written even when the result is false.
bool ToNumber(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "500ms", "2s", "3m", "1.5h", "3d": a number that is not negative and its unit, in seconds.
bool ToDuration(const std::string& s, float& seconds) {
    struct Unit {
        const char* suffix;
        float seconds;
    };
    // "ms" before "m" and "s", so a duration in milliseconds is not read as minutes.
    static const Unit units[] = {{"ms", 0.001f}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    for (const Unit& unit : units) {
        const std::size_t length = std::char_traits<char>::length(unit.suffix);
        // A suffix with no number before it is passed over, hence <= and not <.
        if (s.size() <= length || s.compare(s.size() - length, length, unit.suffix) != 0)
            continue;
        float value = 0;
        if (!ToNumber(s.substr(0, s.size() - length), value) || value < 0)
            return false;
        // "500ms" gives 500 * 0.001 = 0.5 and "1.5h" gives 1.5 * 3600 = 5400. Zero passes here; a
        // caller that needs more must check for itself.
        seconds = value * unit.seconds;
        return true;
    }
    return false;
}

// The two dot names are made of allowed characters, so the loop would let them through; they are
// refused by name because they mean folders.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..")
        return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

// Needs at least one word, since w[0] is read unchecked; Parse skips blank lines to ensure it.
// Each branch checks the argument count before it touches w[1] and beyond, and leaves the fields
// it doesn't use at their defaults.
Result<ScriptStep> ParseLine(const Lexed& lx) {
    using R = Result<ScriptStep>;
    const auto& w = lx.words;
    const std::string& cmd = w[0];
    ScriptStep step;
    // Returns the usage message when the count of words after the command is outside min..max, and
    // an empty string when it fits. Callers take an empty err as success.
    auto args = [&](std::size_t min, std::size_t max, const char* usage) -> std::string {
        if (w.size() - 1 < min || w.size() - 1 > max)
            return std::string("usage: ") + usage;
        return {};
    };
    // Fills step.number with the default first, then lets word i replace it if present. The caller
    // passes the index just after its own arguments: 2 after a PATH, 3 after a PATH and TEXT.
    auto timeoutAt = [&](std::size_t i) -> std::string {
        step.number = Script::kDefaultTimeout;
        if (w.size() > i && (!ToNumber(w[i], step.number) || step.number <= 0))
            return "time-out must be a positive number of seconds, not '" + w[i] + "'";
        return {};
    };
    std::string err;
    if (cmd == "click") {
        step.op = ScriptOp::Click;
        if (!(err = args(1, 1, "click PATH")).empty())
            return R::Fail(err);
        step.path = w[1];
    } else if (cmd == "type") {
        step.op = ScriptOp::Type;
        if (!(err = args(2, 2, "type PATH \"TEXT\"")).empty())
            return R::Fail(err);
        step.path = w[1];
        step.text = w[2];
    } else if (cmd == "key") {
        step.op = ScriptOp::Key;
        if (!(err = args(1, 1, "key Return|Backspace|Escape|Tab|Paste")).empty())
            return R::Fail(err);
        static const char* keys[] = {"Return", "Backspace", "Escape", "Tab", "Paste"};
        bool known = false;
        for (const char* k : keys)
            known = known || w[1] == k;
        if (!known)
            return R::Fail("unknown key '" + w[1] + "' (Return, Backspace, Escape, Tab, Paste)");
        step.text = w[1];
    } else if (cmd == "clipboard") {
        step.op = ScriptOp::Clipboard;
        if (!(err = args(1, 1, "clipboard \"TEXT\"")).empty())
            return R::Fail(err);
        step.text = w[1];
    } else if (cmd == "swipe") {
        step.op = ScriptOp::Swipe;
        // i is the index of the first coordinate, and "board" moves it by one. "swipe 100 200 left
        // 50" and "swipe board 2 3 up" both have five words: with i = 1 the fifth is the distance,
        // with i = 2 it is the direction.
        std::size_t i = 1;
        if (w.size() > 1 && w[1] == "board") {
            step.onBoard = true;
            i = 2;
        }
        // Three words from i on are required and a fourth, the distance, is optional. This check
        // makes the reads of w[i] to w[i + 2] below valid.
        if (w.size() < i + 3 || w.size() > i + 4)
            return R::Fail("usage: swipe X Y up|down|left|right [DISTANCE] or swipe board COL ROW DIRECTION");
        if (!ToNumber(w[i], step.x) || !ToNumber(w[i + 1], step.y))
            return R::Fail("swipe needs two numbers for its point, not '" + w[i] + " " + w[i + 1] + "'");
        const std::string& d = w[i + 2];
        if (d == "up")
            step.direction = SwipeDirection::Up;
        else if (d == "down")
            step.direction = SwipeDirection::Down;
        else if (d == "left")
            step.direction = SwipeDirection::Left;
        else if (d == "right")
            step.direction = SwipeDirection::Right;
        else
            return R::Fail("unknown direction '" + d + "' (up, down, left, right)");
        // Without a fourth word step.distance keeps its default from ScriptStep.
        if (w.size() == i + 4 && (!ToNumber(w[i + 3], step.distance) || step.distance <= 0))
            return R::Fail("swipe distance must be a positive number, not '" + w[i + 3] + "'");
    } else if (cmd == "wait") {
        if (!(err = args(2, 2, "wait N frames | wait N s")).empty())
            return R::Fail(err);
        // The number is checked before the unit, and zero is allowed for both units.
        if (!ToNumber(w[1], step.number) || step.number < 0)
            return R::Fail("wait needs a number that is not negative, not '" + w[1] + "'");
        if (w[2] == "frames" || w[2] == "frame") {
            step.op = ScriptOp::WaitFrames;
            // Only frames must be whole: "wait 1.5 s" is fine, "wait 1.5 frames" is refused. A
            // float holds whole numbers exactly well past this limit, so no count is rounded.
            if (step.number != std::floor(step.number) || step.number > 1e6)
                return R::Fail("frames must be a whole number up to 1000000");
        } else if (w[2] == "s" || w[2] == "seconds" || w[2] == "second") {
            step.op = ScriptOp::WaitSeconds;
            if (step.number > 3600)
                return R::Fail("wait is limited to 3600 seconds");
        } else {
            return R::Fail("unknown unit '" + w[2] + "' (frames or s)");
        }
    } else if (cmd == "wait-active") {
        step.op = ScriptOp::WaitActive;
        if (!(err = args(1, 2, "wait-active PATH [TIMEOUT]")).empty())
            return R::Fail(err);
        step.path = w[1];
        if (!(err = timeoutAt(2)).empty())
            return R::Fail(err);
    } else if (cmd == "wait-inactive") {
        step.op = ScriptOp::WaitInactive;
        if (!(err = args(1, 2, "wait-inactive PATH [TIMEOUT]")).empty())
            return R::Fail(err);
        step.path = w[1];
        if (!(err = timeoutAt(2)).empty())
            return R::Fail(err);
    } else if (cmd == "wait-text") {
        step.op = ScriptOp::WaitText;
        if (!(err = args(2, 3, "wait-text PATH \"TEXT\" [TIMEOUT]")).empty())
            return R::Fail(err);
        step.path = w[1];
        step.text = w[2];
        if (!(err = timeoutAt(3)).empty())
            return R::Fail(err);
    } else if (cmd == "expect-text") {
        step.op = ScriptOp::ExpectText;
        if (!(err = args(2, 2, "expect-text PATH \"TEXT\"")).empty())
            return R::Fail(err);
        step.path = w[1];
        step.text = w[2];
    } else if (cmd == "expect-active") {
        step.op = ScriptOp::ExpectActive;
        if (!(err = args(2, 2, "expect-active PATH true|false")).empty())
            return R::Fail(err);
        step.path = w[1];
        if (w[2] != "true" && w[2] != "false")
            return R::Fail("expect-active needs true or false, not '" + w[2] + "'");
        step.flag = w[2] == "true";
    } else if (cmd == "expect-value") {
        step.op = ScriptOp::ExpectValue;
        if (!(err = args(2, 2, "expect-value PATH VALUE")).empty())
            return R::Fail(err);
        step.path = w[1];
        // The value stays text here, even if it looks like a number.
        step.text = w[2];
    } else if (cmd == "screenshot") {
        step.op = ScriptOp::Screenshot;
        if (!(err = args(1, 1, "screenshot NAME")).empty())
            return R::Fail(err);
        // The name becomes a file in the output folder: no separators, so it cannot point elsewhere.
        if (!ValidName(w[1]))
            return R::Fail("screenshot name may use letters, digits, '-', '_' and '.', not '" + w[1] + "'");
        step.text = w[1];
    } else if (cmd == "load-scene") {
        step.op = ScriptOp::LoadScene;
        if (!(err = args(1, 1, "load-scene NAME")).empty())
            return R::Fail(err);
        step.text = w[1];
        // This command takes no time-out argument, so the default is the one it gets.
        step.number = Script::kDefaultTimeout;
    } else if (cmd == "pause" || cmd == "focus") {
        step.op = cmd == "pause" ? ScriptOp::Pause : ScriptOp::Focus;
        if (!(err = args(1, 1, cmd == "pause" ? "pause on|off" : "focus on|off")).empty())
            return R::Fail(err);
        if (w[1] != "on" && w[1] != "off")
            return R::Fail(cmd + " needs on or off, not '" + w[1] + "'");
        step.flag = w[1] == "on";
    } else if (cmd == "clock") {
        step.op = ScriptOp::ClockAdvance;
        if (!(err = args(2, 2, "clock advance DURATION")).empty())
            return R::Fail(err);
        if (w[1] != "advance")
            return R::Fail("unknown clock command '" + w[1] + "' (advance)");
        // ToDuration lets "0s" through, so zero is refused here.
        if (!ToDuration(w[2], step.number) || step.number <= 0)
            return R::Fail(
                "clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not '" + w[2] +
                "'");
        // A huge number of days can overflow to infinity in ToDuration; it compares greater than
        // the limit and is refused too.
        if (step.number > Script::kMaxClockAdvance)
            return R::Fail("clock advance is limited to 31 days");
    } else if (cmd == "seed") {
        step.op = ScriptOp::Seed;
        if (!(err = args(1, 1, "seed N")).empty())
            return R::Fail(err);
        const std::string& n = w[1];
        // Parsed straight into the integer field rather than through ToNumber, whose float would
        // round large seeds. A number too big for the field sets ec, and leftover characters, as
        // in "12x", show up as end short of the word's end.
        auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), step.seed);
        if (ec != std::errc() || end != n.data() + n.size())
            return R::Fail("seed needs a whole number that is not negative, not '" + n + "'");
    } else if (cmd == "expect-layout") {
        step.op = ScriptOp::ExpectLayout;
        if (!(err = args(0, 0, "expect-layout")).empty())
            return R::Fail(err);
    } else if (cmd == "expect-language") {
        step.op = ScriptOp::ExpectLanguage;
        if (!(err = args(0, 0, "expect-language")).empty())
            return R::Fail(err);
    } else {
        return R::Fail("unknown command '" + cmd + "'");
    }
    return step;
}

} // namespace

// An empty source gives an empty list, not an error.
Result<std::vector<ScriptStep>> Script::Parse(std::string_view source) {
    std::vector<ScriptStep> steps;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        // The last line may lack a newline: find then returns npos, which is clamped to the end of
        // the source.
        const auto end = std::min(source.find('\n', pos), source.size());
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines are counted too, so the number in messages and in step.line
        // matches the script as an editor shows it.
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        // '#' starts a comment only as the first character after blanks; later in a line it is
        // part of a word and counts as an argument.
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == source.size())
                break;
            continue;
        }
        auto lexed = Lex(line);
        if (!lexed)
            return Result<std::vector<ScriptStep>>::Fail("line " + std::to_string(number) + ": " +
                                                         lexed.ErrorText());
        auto step = ParseLine(*lexed);
        if (!step)
            return Result<std::vector<ScriptStep>>::Fail("line " + std::to_string(number) + ": " +
                                                         step.ErrorText());
        step->line = number;
        steps.push_back(*step);
        if (end == source.size())
            break;
    }
    return steps;
}

Result<std::vector<ScriptStep>> Script::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<std::vector<ScriptStep>>::Fail("script not found: " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = Parse(ss.str());
    if (!parsed)
        return Result<std::vector<ScriptStep>>::Fail(path + ": " + parsed.ErrorText());
    return parsed;
}

} // namespace Engine
