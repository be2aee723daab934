/*
 * Feeds script text to the parser and checks the list of commands it returns, or the error text it
 * gives instead. A good script is checked through the fields of its entries: the operation, the
 * source line and whichever of path, text, number, flag or seed the command fills. A bad script
 * yields no list, only a message that starts with the line number. The last test loads from a file
 * path instead and expects a missing file to be named in the error.
 */
#include "engine/driver/Script.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(ScriptTest, ParsesEveryCommandWithItsArguments) {
    const char* source = R"(# the showcase
click Canvas/Panel/Play

type Canvas/Form/Name "Ana \"Bia\" Luz"
key Backspace
clipboard "pasted"
swipe 1.5 -2 left
swipe board 3 4 up 2
wait 3 frames
wait 0.25 s
wait-active Canvas/Done
wait-inactive CanvasLoading/Loading 4
wait-text Canvas/Label "Score: 10" 2.5
expect-text Canvas/Label "a\nb"
expect-active Canvas/Popup false
expect-value Canvas/Slider 0.5
screenshot 01-start.png
seed 18446744073709551615
)";
    auto parsed = Script::Parse(source);
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    const auto& s = *parsed;
    // The comment and the blank line produce no entries. A wrong size must stop the test here, as
    // the indexes below could run past the end.
    ASSERT_EQ(s.size(), 16u);
    EXPECT_EQ(s[0].op, ScriptOp::Click);
    EXPECT_EQ(s[0].path, "Canvas/Panel/Play");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].text, "Ana \"Bia\" Luz");
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].text, "Backspace");
    EXPECT_EQ(s[3].op, ScriptOp::Clipboard);
    // Without the word board the point is not on the board. With it, as in the next entry, the two
    // numbers after the word are the point and the last one is the distance.
    EXPECT_FALSE(s[4].onBoard);
    EXPECT_FLOAT_EQ(s[4].y, -2);
    EXPECT_EQ(s[4].direction, SwipeDirection::Left);
    EXPECT_TRUE(s[5].onBoard);
    EXPECT_FLOAT_EQ(s[5].distance, 2);
    EXPECT_EQ(s[6].op, ScriptOp::WaitFrames);
    EXPECT_FLOAT_EQ(s[6].number, 3);
    EXPECT_EQ(s[7].op, ScriptOp::WaitSeconds);
    // No time-out was written, so the default is filled in; the next entry gives 4 and keeps it.
    EXPECT_FLOAT_EQ(s[8].number, Script::kDefaultTimeout);
    EXPECT_EQ(s[9].op, ScriptOp::WaitInactive);
    EXPECT_EQ(s[9].path, "CanvasLoading/Loading");
    EXPECT_FLOAT_EQ(s[9].number, 4);
    EXPECT_FLOAT_EQ(s[10].number, 2.5f);
    EXPECT_EQ(s[10].text, "Score: 10");
    EXPECT_EQ(s[11].text, "a\nb");
    EXPECT_FALSE(s[12].flag);
    EXPECT_EQ(s[13].text, "0.5");
    EXPECT_EQ(s[14].text, "01-start.png");
    EXPECT_EQ(s[15].op, ScriptOp::Seed);
    // This is 2^64 - 1, the largest 64-bit value; passing through a float or double would round
    // it.
    EXPECT_EQ(s[15].seed, 18446744073709551615ull);
}

TEST(ScriptTest, PauseFocusAndClockAdvanceCarryTheirValues) {
    struct Row {
        const char* line;
        ScriptOp op;
        bool flag;
        float number;
    };
    // Durations are stored in seconds: 500ms gives 0.5, 3m gives 3 * 60 = 180, 1.5h gives 1.5 *
    // 3600 = 5400 and 3d gives 3 * 86400 = 259200. The clock rows expect flag to be true although
    // the command has no on or off word.
    const Row rows[] = {
        {"pause on", ScriptOp::Pause, true, 0},
        {"pause off", ScriptOp::Pause, false, 0},
        {"focus on", ScriptOp::Focus, true, 0},
        {"focus off", ScriptOp::Focus, false, 0},
        {"clock advance 500ms", ScriptOp::ClockAdvance, true, 0.5f},
        {"clock advance 2s", ScriptOp::ClockAdvance, true, 2},
        {"clock advance 0.25s", ScriptOp::ClockAdvance, true, 0.25f},
        {"clock advance 3m", ScriptOp::ClockAdvance, true, 180},
        {"clock advance 1.5h", ScriptOp::ClockAdvance, true, 5400},
        {"clock advance 3d", ScriptOp::ClockAdvance, true, 259200},
    };
    for (const auto& row : rows) {
        auto parsed = Script::Parse(row.line);
        ASSERT_TRUE(parsed) << row.line << ": " << parsed.ErrorText();
        ASSERT_EQ(parsed->size(), 1u) << row.line;
        EXPECT_EQ((*parsed)[0].op, row.op) << row.line;
        EXPECT_EQ((*parsed)[0].flag, row.flag) << row.line;
        EXPECT_FLOAT_EQ((*parsed)[0].number, row.number) << row.line;
    }
}

TEST(ScriptTest, ABadLineStopsWithItsNumberAndReason) {
    struct Row {
        const char* source;
        const char* error;
    };
    const Row rows[] = {
        {"clik A", "line 1: unknown command 'clik'"},
        {"click A\n\nclick", "line 3: usage: click PATH"},
        {"type A \"open", "line 1: unclosed quote"},
        {"type A \"\\q\"", "line 1: unknown escape '\\q'"},
        {"wait 3 minutes", "line 1: unknown unit 'minutes' (frames or s)"},
        {"wait -1 s", "line 1: wait needs a number that is not negative, not '-1'"},
        {"wait 1.5 frames", "line 1: frames must be a whole number up to 1000000"},
        {"wait x frames", "line 1: wait needs a number that is not negative, not 'x'"},
        {"wait-text A \"v\" 0", "line 1: time-out must be a positive number of seconds, not '0'"},
        {"swipe 1 2 sideways", "line 1: unknown direction 'sideways' (up, down, left, right)"},
        {"swipe 1 y up", "line 1: swipe needs two numbers for its point, not '1 y'"},
        {"key F13", "line 1: unknown key 'F13' (Return, Backspace, Escape, Tab, Paste)"},
        {"expect-active A maybe", "line 1: expect-active needs true or false, not 'maybe'"},
        {"screenshot ../../etc/x",
         "line 1: screenshot name may use letters, digits, '-', '_' and '.', not '../../etc/x'"},
        {"screenshot ..", "line 1: screenshot name may use letters, digits, '-', '_' and '.', not '..'"},
        {"load-scene", "line 1: usage: load-scene NAME"},
        {"pause", "line 1: usage: pause on|off"},
        {"pause yes", "line 1: pause needs on or off, not 'yes'"},
        {"focus on now", "line 1: usage: focus on|off"},
        {"focus 1", "line 1: focus needs on or off, not '1'"},
        {"clock advance", "line 1: usage: clock advance DURATION"},
        {"clock rewind 2s", "line 1: unknown clock command 'rewind' (advance)"},
        {"clock advance 2",
         "line 1: clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not '2'"},
        {"clock advance 2 s", "line 1: usage: clock advance DURATION"},
        {"clock advance 0s",
         "line 1: clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not '0s'"},
        {"clock advance -3m",
         "line 1: clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not '-3m'"},
        {"clock advance 2w",
         "line 1: clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not '2w'"},
        {"clock advance ms",
         "line 1: clock advance needs a positive duration such as 500ms, 2s, 3m, 1.5h or 3d, not 'ms'"},
        {"clock advance 32d", "line 1: clock advance is limited to 31 days"},
        {"seed", "line 1: usage: seed N"},
        {"seed -1", "line 1: seed needs a whole number that is not negative, not '-1'"},
        {"seed 1.5", "line 1: seed needs a whole number that is not negative, not '1.5'"},
        {"seed 18446744073709551616",
         "line 1: seed needs a whole number that is not negative, not '18446744073709551616'"},
        {"wait-inactive", "line 1: usage: wait-inactive PATH [TIMEOUT]"},
    };
    for (const Row& row : rows) {
        auto parsed = Script::Parse(row.source);
        ASSERT_FALSE(parsed) << row.source;
        EXPECT_EQ(parsed.ErrorText(), row.error) << row.source;
    }
}

TEST(ScriptTest, MissingFileIsAClearError) {
    auto loaded = Script::Load("/nonexistent/x.script");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.ErrorText(), "script not found: /nonexistent/x.script");
}
