/*
 * Plays a list of parsed steps against the running application, frame by frame. The presenter is
 * given Tick as an input source and AfterRender for when a frame has been drawn. Tick starts the
 * current step once with Begin, then asks Continue each frame until it returns true and Next moves
 * on. Steps act by pushing input events or calling the application, and check by reading scene
 * objects. The frame counter and the deadlines belong to the step in progress and are set anew by
 * Begin. A Fail ends the run with the index still on the step that failed.
 */
#include "engine/driver/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/present/Presenter.h"
#include "engine/random/Random.h"
#include "engine/render/RichText.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

// Frames given to the engine after pushing input, so the press, the release and their effects all happen.
constexpr int kSettleFrames = 2;
constexpr int kSwipeSteps = 5;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// True when both are the same object or one is an ancestor of the other, so a click that lands on
// a button's label, or on the parent of the named object, raises no warning.
bool Related(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* o = a; o; o = o->GetParent())
        if (o == b)
            return true;
    for (const SceneObject* o = b; o; o = o->GetParent())
        if (o == a)
            return true;
    return false;
}

// The whole string must parse as a number, so "5x" and an empty string match nothing; the
// tolerance lets "0.3" match a float that is a hair off.
bool SameNumber(const std::string& expected, float actual) {
    float e = 0;
    auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), e);
    return ec == std::errc() && end == expected.data() + expected.size() && std::fabs(e - actual) < 1e-4f;
}

std::string FormatNumber(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

} // namespace

// Both callbacks keep this, so the driver must stay at its address for as long as the presenter
// may call them.
ScriptDriver::ScriptDriver(Application& application, Presenter& p, std::vector<ScriptStep> s, std::string out)
    : app(application), presenter(p), steps(std::move(s)), outDir(std::move(out)) {
    presenter.AddInputSource([this] { Tick(); });
    presenter.AddAfterRender([this](RenderDevice&) { AfterRender(); });
}

SceneObject* ScriptDriver::FindPath(Application& application, const std::string& path) {
    if (SceneObject* o = application.Scenes().GetActiveScene().FindByPath(path))
        return o;
    return application.Scenes().PersistentScene().FindByPath(path);
}

// An object with a RectTransform but no canvas falls through to the camera; with neither canvas
// nor camera there is no point to give.
std::optional<Vector2> ScriptDriver::ScreenPointOf(SceneObject* object) {
    if (auto* rt = object->GetComponent<RectTransform>()) {
        if (Canvas* canvas = rt->GetCanvas())
            return canvas->CanvasToScreen(rt->CanvasRect().Center());
    }
    if (Camera* camera = Camera::main()) {
        const Vector3 s = camera->WorldToScreenPoint(object->transform.Position());
        return Vector2(s.x, s.y);
    }
    return std::nullopt;
}

// The field is asked first because its own text is what counts, not that of a Text below it. The
// string comes back raw; callers that also accept plain wording run it through RichText::PlainText
// themselves.
std::optional<std::string> ScriptDriver::ShownText(SceneObject* object) {
    if (auto* field = object->GetComponent<InputField>())
        return field->text();
    if (auto* text = object->GetComponent<Text>())
        return text->text;
    if (auto* text = object->GetComponentInChildren<Text>(false))
        return text->text;
    return std::nullopt;
}

// Setting finished stops Tick from running further steps, and a non-empty failure is what makes
// Passed() false. Begin and Continue return false after it, so the step is not counted as done.
void ScriptDriver::Fail(const ScriptStep& step, const std::string& reason) {
    failure = "line " + std::to_string(step.line) + ": " + reason;
    finished = true;
    Log::Error("Script failed: " + failure);
}

void ScriptDriver::Next() {
    ++index;
    started = false;
}

// Steps that press need an active object; expect-text and expect-value pass false, so a hidden
// object can still be read.
SceneObject* ScriptDriver::Require(const ScriptStep& step, bool mustBeActive) {
    SceneObject* o = FindPath(app, step.path);
    if (!o) {
        Fail(step, "no object at path '" + step.path + "'");
        return nullptr;
    }
    if (mustBeActive && !o->activeInHierarchy()) {
        Fail(step, "'" + step.path + "' is not active");
        return nullptr;
    }
    return o;
}

// After 1000 instant steps in a row the rest goes on in the next frame, as index and started are
// kept.
void ScriptDriver::Tick() {
    // A step may finish at once (expectations), so several can run in one frame; waits end the frame.
    for (int guard = 0; guard < 1000 && !finished; ++guard) {
        if (index >= steps.size()) {
            finished = true;
            Log::Info("Script passed: " + std::to_string(steps.size()) + " steps");
            return;
        }
        const ScriptStep& step = steps[index];
        if (!started) {
            started = true;
            if (!Begin(step))
                return; // failed
        }
        if (!Continue(step))
            return; // still waiting (or failed)
        Next();
    }
}

// Both clocks must have run out. With a 10 s limit, a virtual clock that gets there in half a
// second still leaves the wait 9.5 s of real time.
bool ScriptDriver::TimedOut() const {
    return Time::unscaledTime() >= deadline && std::chrono::steady_clock::now() >= realDeadline;
}

// Checks what the step needs, queues its input and sets the counts Continue works down. False
// comes only after Fail. Steps without a case here do all their work in Continue.
bool ScriptDriver::Begin(const ScriptStep& step) {
    // The countdowns in Continue may leave -1 behind. A screenshot step starting from that would
    // find framesLeft not 0 and end without taking its picture.
    framesLeft = 0;
    deadline = Time::unscaledTime() + step.number;
    realDeadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(step.number));
    switch (step.op) {
    case ScriptOp::Click:
    case ScriptOp::Type: {
        SceneObject* o = Require(step);
        if (!o)
            return false;
        if (step.op == ScriptOp::Type && !o->GetComponent<InputField>()) {
            Fail(step, "'" + step.path + "' is not an input field");
            return false;
        }
        auto at = ScreenPointOf(o);
        if (!at) {
            Fail(step, "'" + step.path + "' has no place on screen (no canvas and no camera)");
            return false;
        }
        SceneObject* lands = EventSystem::PressTargetAt(app.Scenes(), *at);
        // The click goes through the real pointer path, so something covering the object takes it.
        if (lands && !Related(lands, o))
            Log::Warning("Script line " + std::to_string(step.line) + ": the click on '" + step.path +
                         "' lands on '" + lands->name + "'");
        Input::Push({InputEvent::Type::PointerMove, *at});
        Input::Push({InputEvent::Type::PointerDown, *at});
        Input::Push({InputEvent::Type::PointerUp, *at});
        if (step.op == ScriptOp::Type)
            Input::Push({InputEvent::Type::Text, *at, step.text});
        framesLeft = kSettleFrames;
        return true;
    }
    case ScriptOp::Key: {
        Key key = Key::Return;
        if (step.text == "Backspace")
            key = Key::Backspace;
        else if (step.text == "Escape")
            key = Key::Escape;
        else if (step.text == "Tab")
            key = Key::Tab;
        else if (step.text == "Paste")
            key = Key::Paste;
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        Input::Push(e);
        framesLeft = kSettleFrames;
        return true;
    }
    case ScriptOp::Clipboard:
        Input::SetClipboard(step.text);
        return true;
    case ScriptOp::Swipe: {
        Vector2 from{step.x, step.y};
        if (step.onBoard) {
            // boardToWorld may be empty, and calling an empty std::function throws, so it is
            // tested before the call; the two failures are then reported apart.
            auto cell = boardToWorld ? boardToWorld(static_cast<int>(step.x), static_cast<int>(step.y))
                                     : std::nullopt;
            if (!boardToWorld) {
                Fail(step, "this scene has no board to swipe on");
                return false;
            }
            if (!cell) {
                Fail(step, "no board cell at " + FormatNumber(step.x) + " " + FormatNumber(step.y));
                return false;
            }
            from = *cell;
        }
        Vector2 dir{0, 1};
        if (step.direction == SwipeDirection::Down)
            dir = {0, -1};
        else if (step.direction == SwipeDirection::Left)
            dir = {-1, 0};
        else if (step.direction == SwipeDirection::Right)
            dir = {1, 0};
        Camera* camera = Camera::main();
        if (!camera) {
            Fail(step, "no camera to swipe through");
            return false;
        }
        swipePoints.clear();
        // From (2, 3) to the right over distance 1, the points lie at x 2, 2.2, 2.4, 2.6, 2.8 and
        // 3, each turned into a screen position from the z = 0 plane. Nothing is pushed yet;
        // Continue sends them.
        for (int i = 0; i <= kSwipeSteps; ++i) {
            const Vector2 w = from + dir * (step.distance * static_cast<float>(i) / kSwipeSteps);
            const Vector3 s = camera->WorldToScreenPoint(Vector3(w.x, w.y, 0));
            swipePoints.emplace_back(s.x, s.y);
        }
        swipeAt = 0;
        return true;
    }
    case ScriptOp::WaitFrames:
        framesLeft = static_cast<int>(step.number);
        return true;
    case ScriptOp::Pause:
        app.Pause(step.flag);
        return true;
    case ScriptOp::Focus:
        app.Focus(step.flag);
        return true;
    case ScriptOp::ClockAdvance:
        // A real clock measures its frames; jumping it would leave it out of step with the time it reads.
        if (!dynamic_cast<VirtualClock*>(&app.clock())) {
            Fail(step, "clock advance needs the virtual clock (a headless run)");
            return false;
        }
        // Steps run before the frame's own phases, so all of this frame sees the span as passed.
        app.clock().Advance(step.number);
        // A run on the virtual clock takes the span as passed for dated state too (a stored date three days
        // back), so a wall clock still real is held at its instant first and moved from there.
        if (!WallClock::IsFixed())
            WallClock::Set(WallClock::UtcNow());
        WallClock::Advance(TimeSpan::FromSeconds(step.number));
        framesLeft = 1;
        return true;
    case ScriptOp::LoadScene:
        // Checked up front, so an unknown name fails at once instead of waiting for a scene that
        // cannot come.
        if (app.Scenes().BuildIndexOf(step.text) < 0) {
            Fail(step, "no scene named '" + step.text + "'");
            return false;
        }
        app.Scenes().LoadScene(step.text);
        // The load happens at the end of this frame; one more frame lets the new scene start.
        framesLeft = 1;
        return true;
    case ScriptOp::Seed:
        // What follows draws the same numbers whatever the run drew before: a script can aim at one
        // outcome of a random choice without depending on everything earlier in the run.
        Random::InitState(step.seed);
        return true;
    default:
        return true;
    }
}

// True ends the step and lets the next one start in the same frame; false ends the driver's turn
// for this frame, because the step is still waiting or because Fail has run.
bool ScriptDriver::Continue(const ScriptStep& step) {
    switch (step.op) {
    case ScriptOp::Click:
    case ScriptOp::Type:
    case ScriptOp::Key:
    case ScriptOp::WaitFrames:
        // For "wait 2 frames" the first two calls return false while the count drops from 2 to 0,
        // and the third, two frames after the first, ends the step. Pending events hold the step
        // open even at 0; the count then goes negative, which Begin clears.
        if (framesLeft > 0 || Input::HasPendingEvents()) {
            --framesLeft;
            return false;
        }
        return true;
    case ScriptOp::Clipboard:
    case ScriptOp::Pause:
    case ScriptOp::Focus:
    case ScriptOp::Seed:
        return true;
    case ScriptOp::ClockAdvance:
        // Begin set 1, so the first call, in the frame of the jump, waits, and the next frame's
        // call ends the step.
        return framesLeft-- <= 0;
    case ScriptOp::LoadScene:
        // Until the active scene has the wanted name framesLeft is not touched, so the extra frame
        // is counted from there.
        if (app.Scenes().GetActiveScene().name() != step.text) {
            if (TimedOut())
                Fail(step, "the scene '" + step.text + "' did not become active (the active scene is '" +
                               app.Scenes().GetActiveScene().name() + "')");
            return false;
        }
        if (framesLeft-- > 0)
            return false;
        return true;
    // Call by call, for the six points: 1 presses, 2 to 6 move, 7 releases, 8 and 9 settle, 10
    // ends the step.
    case ScriptOp::Swipe: {
        // One pointer event a frame: press, moves, release, so the game sees every phase.
        if (swipeAt < swipePoints.size()) {
            const auto type = swipeAt == 0 ? InputEvent::Type::PointerDown : InputEvent::Type::PointerMove;
            Input::Push({type, swipePoints[swipeAt]});
            ++swipeAt;
            return false;
        }
        // Moving swipeAt one past the size keeps the release from being sent twice and leaves
        // later calls to the countdown.
        if (swipeAt == swipePoints.size()) {
            Input::Push({InputEvent::Type::PointerUp, swipePoints.back()});
            ++swipeAt;
            framesLeft = kSettleFrames;
            return false;
        }
        if (framesLeft-- > 0)
            return false;
        return true;
    }
    case ScriptOp::WaitSeconds:
        // Game time alone counts here, unlike in TimedOut. The 1e-9 absorbs rounding in the
        // clock's sums, so 1.9999999999 passes for 2.
        return Time::unscaledTime() + 1e-9 >= deadline;
    case ScriptOp::WaitActive: {
        // Looked up afresh on each call, as the object may be created or destroyed during the
        // wait. The test comes before TimedOut, so an object that turns active in the last frame
        // still passes.
        SceneObject* o = FindPath(app, step.path);
        if (o && o->activeInHierarchy())
            return true;
        if (TimedOut()) {
            Fail(step, "timed out after " + FormatNumber(step.number) + " s waiting for '" + step.path +
                           "' to be active" + (o ? "" : " (it does not exist)"));
        }
        return false;
    }
    case ScriptOp::WaitInactive: {
        SceneObject* o = FindPath(app, step.path);
        if (!o || !o->activeInHierarchy())
            return true;
        if (TimedOut())
            Fail(step, "timed out after " + FormatNumber(step.number) + " s waiting for '" + step.path +
                           "' to be inactive");
        return false;
    }
    case ScriptOp::WaitText: {
        SceneObject* o = FindPath(app, step.path);
        std::optional<std::string> shown = o ? ShownText(o) : std::nullopt;
        if (shown && (*shown == step.text || RichText::PlainText(*shown) == step.text))
            return true;
        if (TimedOut()) {
            std::string what = !o       ? " (it does not exist)"
                               : !shown ? " (it has no text)"
                                        : " (it shows " + Quote(*shown) + ")";
            Fail(step, "timed out after " + FormatNumber(step.number) + " s waiting for '" + step.path +
                           "' to show " + Quote(step.text) + what);
        }
        return false;
    }
    case ScriptOp::ExpectText: {
        SceneObject* o = Require(step, false);
        if (!o)
            return false;
        auto shown = ShownText(o);
        if (!shown) {
            Fail(step, "'" + step.path + "' has no text");
            return false;
        }
        if (*shown != step.text && RichText::PlainText(*shown) != step.text) {
            Fail(step,
                 "expected '" + step.path + "' to show " + Quote(step.text) + ", it shows " + Quote(*shown));
            return false;
        }
        return true;
    }
    case ScriptOp::ExpectActive: {
        // FindPath rather than Require, since a missing object is no failure in itself: it counts
        // as inactive, so "false" passes.
        SceneObject* o = FindPath(app, step.path);
        const bool active = o && o->activeInHierarchy();
        if (active != step.flag) {
            Fail(step, "expected '" + step.path + "' to be " + (step.flag ? "active" : "inactive") +
                           ", it is " + (o ? (active ? "active" : "inactive") : "missing"));
            return false;
        }
        return true;
    }
    case ScriptOp::ExpectValue: {
        SceneObject* o = Require(step, false);
        if (!o)
            return false;
        std::string actual;
        bool ok = false;
        if (auto* slider = o->GetComponent<Slider>()) {
            actual = FormatNumber(slider->value());
            ok = SameNumber(step.text, slider->value());
        } else if (auto* toggle = o->GetComponent<Toggle>()) {
            actual = toggle->isOn() ? "true" : "false";
            ok = actual == step.text;
        } else if (auto* dropdown = o->GetComponent<Dropdown>()) {
            actual = std::to_string(dropdown->value());
            const int v = dropdown->value();
            // With value 2 and the options Low, Mid, High, both "2" and "High" match. The range
            // test guards the index; a value outside the options matches by number only.
            ok = actual == step.text || (v >= 0 && v < static_cast<int>(dropdown->options.size()) &&
                                         dropdown->options[v] == step.text);
        } else if (auto shown = ShownText(o)) {
            // Compared as it stands: unlike expect-text, there is no second try with the plain
            // form.
            actual = *shown;
            ok = actual == step.text;
        } else {
            Fail(step, "'" + step.path + "' has no value (slider, toggle, drop-down, input field or text)");
            return false;
        }
        if (!ok) {
            Fail(step, "expected '" + step.path + "' to be " + step.text + ", it is " + actual);
            return false;
        }
        return true;
    }
    case ScriptOp::ExpectLayout:
        return CheckLayout(step);
    case ScriptOp::ExpectLanguage:
        return CheckLanguage(step);
    // framesLeft tells the visits apart: at 0 the picture is still to be asked for, at 1 it has
    // been. AfterRender clears screenshotPending in between, and the next visit ends the step.
    case ScriptOp::Screenshot:
        // Taken after this frame is drawn; the step ends on the next frame.
        if (!screenshotPending && framesLeft == 0) {
            screenshotPending = true;
            framesLeft = 1;
            return false;
        }
        if (screenshotPending)
            return false;
        framesLeft = 0;
        return true;
    }
    return true;
}

// Continue returned false for the step, so index still points at the screenshot step here.
void ScriptDriver::AfterRender() {
    if (!screenshotPending || index >= steps.size())
        return;
    screenshotPending = false;
    const ScriptStep& step = steps[index];
    std::string name = step.text;
    // The length test comes first, as size() - 4 would wrap round on a shorter name. The match is
    // case-sensitive: "a.png" stays, "a" turns into "a.png" and "a.PNG" into "a.PNG.png".
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png")
        name += ".png";
    const std::string path = (std::filesystem::path(outDir.empty() ? "." : outDir) / name).string();
    if (!presenter.device().SavePng(path)) {
        Fail(step, "could not write the screenshot " + path);
        return;
    }
    // Listed before the layout check, so a picture that shows a fault is still among
    // Screenshots().
    written.push_back(path);
    Log::Info("Screenshot " + path);
    if (checkLayoutAtScreenshots)
        CheckLayout(step);
}

} // namespace Engine
