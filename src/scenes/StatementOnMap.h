// The points statement of the redemption menus: its panel, the server's movements listed with the balance
// under them, the error panel in its place when the server gives none, and the door of each menu with the
// attention dot that goes once the player has opened it.
#pragma once

#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Tovaro::Widgets {
class PanelLayout;
}

namespace Tovaro {

// The statement's panels, built once for the scene; null when nothing was built.
Engine::SceneObject* BuildStatement(Engine::Scene& scene);

// A "Points statement" button on a menu: it hides the menu and opens the statement.
void StatementDoor(Widgets::PanelLayout& menu, Engine::SceneObject* menuObject,
                   Engine::SceneObject* statement);

} // namespace Tovaro
