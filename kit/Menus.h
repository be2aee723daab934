// The kit's menus: the panels the controller opens, the pre-play target popup, the continue offer, the start
// action.
#pragma once

#include "engine/scene/Component.h"
#include "kit/core/Continuation.h"
#include "kit/core/ItemsTypes.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Kit::View {

// Where the scene keeps its menu panels (any may be missing in a test scene).
class MenuReference : public Engine::Component {
public:
    static MenuReference* THIS;
    void Awake() override { THIS = this; }
    void OnDestroy() override;
    Engine::SceneObject* MenuPlay = nullptr;
    Engine::SceneObject* PrePlay = nullptr;
    Engine::SceneObject* PreFailed = nullptr;
    Engine::SceneObject* MenuFailed = nullptr;
    Engine::SceneObject* MenuComplete = nullptr;
    Engine::SceneObject* PreCompleteBanner = nullptr;
    Engine::SceneObject* Pause = nullptr;
    Engine::SceneObject* LiveShop = nullptr;
    Engine::SceneObject* GemsShop = nullptr;
    Engine::SceneObject* BoostShop = nullptr;
    Engine::SceneObject* ErrorPanel = nullptr;
    // Logs the technical reason as an error and opens the error panel, which keeps the plain words the
    // scene gave it: a player never reads parser errors or file paths.
    void ShowError(const std::string& reason);
};

// The target popup at the start of a level; closes itself after showTime seconds or on a tap.
class PrePlay : public Engine::Component {
public:
    float showTime = 1.6f;
    // Levels up to this number show the tutorial hand after the popup.
    int tutorialLevels = 0;
    int level = 0;
    void OnEnable() override;
    void Close();

private:
    Engine::Routine AutoClose();
    bool closed = false;
};

// The continue offer after a loss: more moves or seconds for gems, or give up.
class PreFailed : public Engine::Component {
public:
    int FailedCost = Continuation{}.cost;
    bool bombFailed = false;
    std::string message;
    // The kit table's entry of message ("prefailed.moves", "prefailed.time", "prefailed.bomb").
    std::string messageId;
    // What ran out, as the offer says it and as the word over the board says it.
    static const char* OutOfLimitMessage(LimitType limitType);
    static const char* OutOfLimitWord(LimitType limitType);
    // The normal form: the level's moves or seconds ran out.
    void SetFailed(LimitType limitType);
    void SetBombFailed();
    // False (and the panel stays) when the gems do not reach.
    bool Continue();
    void GiveUp();
};

struct GUIUtils {
    // Spends a life and starts the level, or opens the life shop when no life is left.
    static void StartGame();
};

} // namespace Kit::View
