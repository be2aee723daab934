// The driver's script language: one command a line, parsed into steps; a bad line is reported with its
// number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

enum class ScriptOp {
    Click,        // click PATH
    Type,         // type PATH "TEXT"
    Key,          // key Return|Backspace|Escape|Tab|Paste
    Clipboard,    // clipboard "TEXT"
    Swipe,        // swipe X Y DIR [DISTANCE] | swipe board COL ROW DIR
    WaitFrames,   // wait N frames
    WaitSeconds,  // wait N s
    WaitActive,   // wait-active PATH [TIMEOUT]
    WaitText,     // wait-text PATH "TEXT" [TIMEOUT]
    ExpectText,   // expect-text PATH "TEXT"
    ExpectActive, // expect-active PATH true|false
    ExpectValue,  // expect-value PATH VALUE (slider, toggle, drop-down, input field)
    Screenshot,   // screenshot NAME
    LoadScene,    // load-scene NAME (a scene of the build list)
    ExpectLayout, // expect-layout (no text cut, off its panel or the screen, on another text or a button)
};

enum class SwipeDirection { Up, Down, Left, Right };

struct ScriptStep {
    int line = 0;
    ScriptOp op = ScriptOp::WaitFrames;
    std::string path;
    std::string text;
    float x = 0, y = 0;
    bool onBoard = false;
    SwipeDirection direction = SwipeDirection::Up;
    float distance = 1;
    float number = 0; // frames, seconds, time-out or expected number
    bool flag = true;
};

class Script {
public:
    static constexpr float kDefaultTimeout = 10;

    // Blank lines and lines starting with '#' are skipped. The error names the line: "line 4: unknown command
    // 'clik'".
    static Result<std::vector<ScriptStep>> Parse(std::string_view source);
    static Result<std::vector<ScriptStep>> Load(const std::string& path);
};

} // namespace Engine
