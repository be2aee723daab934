// The start screen's multi-page modals: the tutorial that a first start opens by itself, and the news
// pages, whose server list the scene's loaders fetch behind the spinner.
#pragma once

namespace Engine {
class SceneObject;
}
namespace Tovaro::UI {
class ModalManager;
}

namespace Tovaro::StartScreenModals {

// Three pages (how to play, earning points, inviting friends); dismissing it marks it complete.
UI::ModalManager* BuildTutorial(Engine::SceneObject* canvas);
// A page on the weekly new levels, then the pages the server lists under "news".
UI::ModalManager* BuildNews(Engine::SceneObject* canvas);

} // namespace Tovaro::StartScreenModals
