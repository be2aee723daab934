// Runs a parsed script against the real engine, one step at a time across frames, through the real input
// path.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver/Script.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Application;
class Presenter;
class SceneObject;

class ScriptDriver {
public:
    // Screenshots go to outDir/NAME (".png" added when missing).
    ScriptDriver(Application& app, Presenter& presenter, std::vector<ScriptStep> steps, std::string outDir);

    // Board cell to world point, set by the game scene; "swipe board" fails clearly without it.
    std::function<std::optional<Vector2>(int column, int row)> boardToWorld;
    // Whether a shown text belongs to the language in use (expect-language); the game sets it. Without it,
    // expect-language fails: a script that asks for the check must not pass unchecked.
    std::function<bool(SceneObject* object, const std::string& text)> languageCheck;
    // Every screenshot also checks the layout (as expect-layout does) on the frame it saves.
    bool checkLayoutAtScreenshots = true;

    bool Finished() const { return finished; }
    bool Passed() const { return finished && failure.empty(); }
    // "line 7: no object at path 'Canvas/Pane'" and the like.
    const std::string& Failure() const { return failure; }
    const std::vector<std::string>& Screenshots() const { return written; }

    // Finds an object by "Root/Child" in the active scene, then in the objects kept across loads.
    static SceneObject* FindPath(Application& app, const std::string& path);
    // Where a click on the object lands: the centre of its UI rectangle, or its world position on screen.
    static std::optional<Vector2> ScreenPointOf(SceneObject* object);
    // The text an object shows: an input field's text, a Text on it, or the first Text under it.
    static std::optional<std::string> ShownText(SceneObject* object);

private:
    void Tick();
    void AfterRender();
    bool Begin(const ScriptStep& step);
    bool Continue(const ScriptStep& step);
    void Fail(const ScriptStep& step, const std::string& reason);
    void Next();
    SceneObject* Require(const ScriptStep& step, bool mustBeActive = true);
    // False (after failing the step) when the screen shows a layout fault.
    bool CheckLayout(const ScriptStep& step);
    // False (after failing the step) when a visible text is not accepted by languageCheck.
    bool CheckLanguage(const ScriptStep& step);

    Application& app;
    Presenter& presenter;
    std::vector<ScriptStep> steps;
    std::string outDir;
    std::size_t index = 0;
    bool started = false;
    bool finished = false;
    std::string failure;
    std::vector<std::string> written;

    // State of the step in progress.
    int framesLeft = 0;
    double deadline = 0;
    // A wait also lasts its span in real time: on the virtual clock game time outruns the network, and a
    // server reply that a player would see within the span must not fail the script.
    std::chrono::steady_clock::time_point realDeadline;
    bool TimedOut() const;
    bool screenshotPending = false;
    std::vector<Vector2> swipePoints;
    std::size_t swipeAt = 0;
};

} // namespace Engine
