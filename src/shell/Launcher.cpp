#include "src/shell/Launcher.h"

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/country/PushCountryCode.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/PluralText.h"
#include "src/shell/InAppUpdate.h"

#include <algorithm>
#include <cmath>

namespace Tovaro::Shell {

using Localization::LanguageManager;

void Launcher::Awake() {
    if (auto* panel = updateFailure.Get())
        panel->SetActive(false);
    if (auto* button = goOnButton.Get())
        button->onClick.Add([self = Engine::Ref<Launcher>(this)] {
            if (auto* launcher = self.Get())
                launcher->goOn = true;
        });
    StartRoutine(Initialize());
}

Engine::Routine Launcher::Initialize() {
    // Awaitables are named locals: temporaries with destructors inside co_await are miscompiled by
    // GCC 12 (destroyed twice).
    float delay = firstRetryDelay;
    for (;;) {
        Engine::Routine check = InAppUpdate::CheckForUpdate();
        co_await check;
        if (InAppUpdate::IsUpdate || goOn)
            break;
        Engine::Routine wait = WaitToRetry(delay);
        co_await wait;
        if (goOn)
            break;
        ShowFailure(LanguageManager::GetStringId(kCheckingAgainTextId));
        delay = std::min(delay * 2, longestRetryDelay);
    }
    if (auto* panel = updateFailure.Get())
        panel->SetActive(false);
    if (auto* country = pushCountry.Get()) {
        Engine::RoutineHandle running = country->SendCrountryAsync();
        Engine::WaitWhile reporting([running] { return running.IsRunning(); });
        co_await reporting;
    }
    auto* scenes = Engine::SceneManager::Current();
    if (!scenes)
        co_return;
    // An unknown name is logged by the scene manager and leaves the launch scene where it is.
    Engine::AsyncOperation loading = scenes->LoadSceneAsync(nextScene);
    co_await loading;
}

Engine::Routine Launcher::WaitToRetry(float seconds) {
    float left = seconds;
    while (left > 0 && !goOn) {
        const auto shown = static_cast<long long>(std::ceil(left));
        ShowFailure(Localization::Plural(kRetryInTextId, shown, "Trying again in {0} s"));
        Engine::NextFrame next;
        co_await next;
        left -= Engine::Clock::Current().unscaledDeltaTime();
    }
}

void Launcher::ShowFailure(const std::string& status) {
    if (auto* panel = updateFailure.Get())
        panel->SetActive(true);
    if (auto* text = updateFailureText.Get())
        text->text = status;
}

} // namespace Tovaro::Shell
