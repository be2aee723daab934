/*
 * Locks or unlocks a button by a stored number. Awake unlocks it without a test; OnEnable, when
 * lockIfPref is set, reads the entry, compares it and calls Lock or UnLock, which also fire their
 * events.
 */
#include "src/map/LockButton.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/core/PrefsExtensions.h"

#include <exception>

namespace Tovaro {

void LockButton::Awake() {
    // A button assigned beforehand is kept; otherwise the one on the same object is used.
    if (!button)
        button = GetComponent<Engine::Button>();
    UnLock();
}

void LockButton::OnEnable() {
    if (!lockIfPref)
        return;
    if (ConditionHolds())
        UnLock();
    else
        Lock();
}

void LockButton::Lock() {
    if (auto* b = button.Get())
        b->interactable = false;
    lockEvent.Invoke();
}

void LockButton::UnLock() {
    if (auto* b = button.Get())
        b->interactable = true;
    unlockEvent.Invoke();
}

float LockButton::StoredValue() const {
    try {
        if (typeVariable == TypeVariable::Float)
            return isEncrypt ? PrefsExtensions::GetFloatEncrypty(prefsName, 0)
                             : Engine::PlayerPrefs::GetFloat(prefsName, 0);
        return static_cast<float>(isEncrypt ? PrefsExtensions::GetIntEncrypty(prefsName, 0)
                                            : Engine::PlayerPrefs::GetInt(prefsName, 0));
    } catch (const std::exception& error) {
        // The 0 returned here goes through the comparison like a stored one: it fails
        // "greater_equal 3000" but passes "less 3000".
        Engine::Log::Error("LockButton: the entry \"" + prefsName + "\" cannot be read (" + error.what() +
                           "); reading 0");
        return 0;
    }
}

bool LockButton::ConditionHolds() const {
    return Compare(StoredValue(), typeCheck, valueCheck);
}

bool LockButton::Compare(float value, TypeCheck check, float against) {
    switch (check) {
    case TypeCheck::less:
        return value < against;
    case TypeCheck::greater:
        return value > against;
    case TypeCheck::equal:
        return value == against;
    case TypeCheck::greater_equal:
        return value == against || value > against;
    case TypeCheck::less_equal:
        return value == against || value < against;
    }
    // Reached when check holds a number outside the five enumerators, such as 7; the condition
    // then fails and OnEnable locks the button.
    return false;
}

} // namespace Tovaro
