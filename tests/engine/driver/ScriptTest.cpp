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
)";
    auto parsed = Script::Parse(source);
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    const auto& s = *parsed;
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(s[0].op, ScriptOp::Click);
    EXPECT_EQ(s[0].path, "Canvas/Panel/Play");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].text, "Ana \"Bia\" Luz");
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].text, "Backspace");
    EXPECT_EQ(s[3].op, ScriptOp::Clipboard);
    EXPECT_FALSE(s[4].onBoard);
    EXPECT_FLOAT_EQ(s[4].y, -2);
    EXPECT_EQ(s[4].direction, SwipeDirection::Left);
    EXPECT_TRUE(s[5].onBoard);
    EXPECT_FLOAT_EQ(s[5].distance, 2);
    EXPECT_EQ(s[6].op, ScriptOp::WaitFrames);
    EXPECT_FLOAT_EQ(s[6].number, 3);
    EXPECT_EQ(s[7].op, ScriptOp::WaitSeconds);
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
