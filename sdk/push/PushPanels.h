// What the push stand-in puts on screen: the permission dialog over the top of the active scene, and the
// banner of one message, shown as plain text on top of every scene.
#pragma once

#include "sdk/push/OneSignal.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Sdk::Push::PushPanels {

// A card at the top of the screen, not over its middle, so the scene under it stays usable: its buttons
// are "PushPermission/Card/Allow" and ".../Deny"; the answer removes it.
Engine::SceneObject* ShowPrompt(const PushPromptTexts& texts, std::function<void(bool accepted)> answer);

// A root object that survives scene loads, at the top: "PushBanner/Card" with "Title" and "Body"; a tap
// calls tapped.
Engine::SceneObject* ShowBanner(const OSNotificationOpenedResult& message, std::function<void()> tapped);

} // namespace Sdk::Push::PushPanels
