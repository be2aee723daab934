// The driver's layout and language steps, apart from the input steps: they read the screen, never act on it.
#include "engine/app/Application.h"
#include "engine/driver/LayoutCheck.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/present/Presenter.h"

#include <string>
#include <vector>

namespace Engine {

// expect-layout calls this from Tick, before the frame is drawn; AfterRender calls it on the frame
// just saved, where the Fail inside is enough and the result is dropped.
bool ScriptDriver::CheckLayout(const ScriptStep& step) {
    const std::vector<LayoutFault> faults = LayoutCheck::Find(app.Scenes(), presenter.device());
    if (faults.empty())
        return true;
    Fail(step, "layout: " + LayoutCheck::Describe(faults));
    return false;
}

// Goes through all the shown texts before failing, so one run names several wrong labels instead
// of only the first.
bool ScriptDriver::CheckLanguage(const ScriptStep& step) {
    if (!languageCheck) {
        Fail(step, "expect-language: this program has no language check");
        return false;
    }
    constexpr std::size_t kNamed = 6;
    std::vector<std::string> foreign;
    for (const ShownLabel& shown : LayoutCheck::ShownTexts(app.Scenes(), presenter.device()))
        if (!languageCheck(shown.object, shown.text))
            foreign.push_back("'" + shown.path + "' shows \"" + shown.text + "\"");
    if (foreign.empty())
        return true;
    std::string reason = "not in the language in use: ";
    // With eight wrong texts the message names six, parted by semicolons, and ends in "; and 2
    // more"; with six or fewer there is no such tail.
    for (std::size_t i = 0; i < foreign.size() && i < kNamed; ++i)
        reason += (i ? "; " : "") + foreign[i];
    if (foreign.size() > kNamed)
        reason += "; and " + std::to_string(foreign.size() - kNamed) + " more";
    Fail(step, reason);
    return false;
}

} // namespace Engine
