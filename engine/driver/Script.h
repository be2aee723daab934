// The driver's script language: one command a line, parsed into steps; a bad line is reported with its
// number. The commands are the ScriptOp values below, each with its form.
#pragma once

#include <cstdint>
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
    WaitInactive, // wait-inactive PATH [TIMEOUT] (an object that does not exist counts as inactive)
    WaitText,     // wait-text PATH "TEXT" [TIMEOUT]
    ExpectText,   // expect-text PATH "TEXT"
    ExpectActive, // expect-active PATH true|false
    ExpectValue,  // expect-value PATH VALUE (slider, toggle, drop-down, input field)
    Screenshot,   // screenshot NAME
    LoadScene,    // load-scene NAME (a scene of the build list)
    Pause,        // pause on|off: the application's pause event, as the platform raises it (on: sent away)
    Focus,        // focus on|off: the application's focus event (off: another window or the system has it)
    // clock advance DURATION ("500ms", "2s", "3m", "1.5h", "3d"; up to 31 days): on the virtual clock
    // only, DURATION passes at once at the start of the frame the step runs in, before any of its phases:
    // what waits on time sees it, and that frame's deltaTime reads DURATION (the frame count goes up by one
    // more). The wall clock moves by the same span; a real one is frozen at its instant first and runs on
    // only by later advances. The next step runs after that frame.
    ClockAdvance,
    Seed,           // seed N (the shared random numbers start again from N)
    ExpectLayout,   // expect-layout (no text cut, off its panel or the screen, on another text or a button)
    ExpectLanguage, // expect-language (every visible text is one the driver's language check accepts)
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
    float number = 0; // frames, seconds, time-out, duration or expected number
    std::uint64_t seed = 0;
    bool flag = true; // expected activity, pause or focus on
};

class Script {
public:
    static constexpr float kDefaultTimeout = 10;
    static constexpr float kMaxClockAdvance = 31 * 24 * 3600;

    // Blank lines and lines starting with '#' are skipped. The error names the line: "line 4: unknown command
    // 'clik'".
    static Result<std::vector<ScriptStep>> Parse(std::string_view source);
    static Result<std::vector<ScriptStep>> Load(const std::string& path);
};

} // namespace Engine
