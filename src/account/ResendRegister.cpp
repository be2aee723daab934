/*
 * Drives a resend button whose lock is kept in the preferences as the start time of a countdown.
 * Resend starts the timer, opens the registration form and switches its own object off; OnDisable
 * then stores the start, and the next OnEnable resumes the countdown from it with the button
 * disabled. TimeIsFinished, reached from the timer's event or from an unreadable stored start,
 * removes the entry and unlocks the button.
 */
#include "src/account/ResendRegister.h"

#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "src/account/AccountPrefKeys.h"

namespace Velmaro::Manager::Modals {

namespace {

namespace Keys = Tovaro::Account::AccountPrefKeys;

} // namespace

void ResendRegister::Start() {
    Engine::Ref<ResendRegister> self(this);
    if (Engine::Button* button = resendButton.Get())
        button->onClick.Add([self] {
            if (ResendRegister* r = self.Get())
                r->Resend();
        });
}

void ResendRegister::Resend() {
    if (Timer::Timer* t = timer.Get()) {
        // The timer has to run before this object is switched off below, because OnDisable stores
        // a start only for a running timer.
        t->StartTimer(timeRemaining, formatTimer, typeTimer);
        WatchFinish();
    }
    if (Engine::SceneObject* form = registerFormModal.Get())
        form->SetActive(true);
    sceneObject()->SetActive(false);
}

void ResendRegister::WatchFinish() {
    Timer::Timer* t = timer.Get();
    if (!t)
        return;
    // Both Resend and OnEnable come here, so the earlier subscription is removed first; otherwise
    // one finish would call TimeIsFinished several times.
    t->timeIsFinished.Remove(finishToken);
    Engine::Ref<ResendRegister> self(this);
    finishToken = t->timeIsFinished.Add([self] {
        if (ResendRegister* r = self.Get())
            r->TimeIsFinished();
    });
}

void ResendRegister::OnDisable() {
    Timer::Timer* t = timer.Get();
    if (!t || !t->timerIsRunning)
        return;
    // Written with the current culture because OnEnable parses it with the current culture; the
    // two must change together.
    Engine::PlayerPrefs::SetString(Keys::DateStartTime, t->startTime.ToString(Engine::Culture::Current()));
    Engine::PlayerPrefs::Save();
}

void ResendRegister::OnEnable() {
    Timer::Timer* t = timer.Get();
    if (!Engine::PlayerPrefs::HasKey(Keys::DateStartTime)) {
        if (t)
            t->sceneObject()->SetActive(false);
        return;
    }
    const std::string stored = Engine::PlayerPrefs::GetString(Keys::DateStartTime);
    auto start = Engine::DateTime::Parse(stored, Engine::Culture::Current());
    if (!start) {
        // Written under another culture, or damaged: a lock that cannot be read must not last for ever.
        Engine::Log::Warning("ResendRegister: the stored countdown start cannot be read; the lock ends");
        TimeIsFinished();
        return;
    }
    const Engine::DateTime now = Engine::WallClock::Now();
    // A start in the future (a clock set back) would lock the button longer than the countdown itself.
    const Engine::DateTime from = *start > now ? now : *start;
    if (!t)
        return;
    // Resumes from the stored start instead of beginning anew: with timeRemaining at 60 and a
    // start 40 seconds ago, 20 seconds are left. A start ten minutes ahead was replaced by now,
    // which leaves 60.
    t->StartTimer(timeRemaining, from, formatTimer, typeTimer);
    t->sceneObject()->SetActive(true);
    if (Engine::Button* button = resendButton.Get())
        button->interactable = false;
    WatchFinish();
}

void ResendRegister::TimeIsFinished() {
    // Without this the next OnEnable would find the old start and lock the button again.
    Engine::PlayerPrefs::DeleteKey(Keys::DateStartTime);
    Engine::PlayerPrefs::Save();
    if (Timer::Timer* t = timer.Get())
        t->sceneObject()->SetActive(false);
    if (Engine::Button* button = resendButton.Get())
        button->interactable = true;
}

} // namespace Velmaro::Manager::Modals
