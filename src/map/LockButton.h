// A button that unlocks only while a stored value (plain or obfuscated) passes a comparison.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Button;
}

namespace Tovaro {

// No scene composes this yet; the map scene will.
class LockButton : public Engine::Component {
public:
    enum class TypeVariable { Float = 0, Int = 1 };
    enum class TypeCheck { less = 0, greater = 1, equal = 2, greater_equal = 3, less_equal = 4 };

    Engine::Ref<Engine::Button> button;
    bool lockIfPref = false;
    std::string prefsName;
    bool isEncrypt = false;
    TypeVariable typeVariable = TypeVariable::Int;
    TypeCheck typeCheck = TypeCheck::greater_equal;
    float valueCheck = 0;
    Engine::Event<> lockEvent;
    Engine::Event<> unlockEvent;

    void Awake() override;
    void OnEnable() override;

    void Lock();
    void UnLock();
    // The stored value compared with valueCheck.
    bool ConditionHolds() const;
    // Absent entries read 0; an obfuscated entry that cannot be deciphered also reads 0 (logged), so a
    // damaged store keeps a points-gated button locked instead of stopping the screen.
    float StoredValue() const;
    static bool Compare(float value, TypeCheck check, float against);
};

} // namespace Tovaro
