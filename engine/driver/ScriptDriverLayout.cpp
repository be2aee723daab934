// The driver's layout step, apart from the input steps: it reads the screen, it never acts on it.
#include "engine/app/Application.h"
#include "engine/driver/LayoutCheck.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/present/Presenter.h"

namespace Engine {

bool ScriptDriver::CheckLayout(const ScriptStep& step) {
    const std::vector<LayoutFault> faults = LayoutCheck::Find(app.Scenes(), presenter.device());
    if (faults.empty())
        return true;
    Fail(step, "layout: " + LayoutCheck::Describe(faults));
    return false;
}

} // namespace Engine
