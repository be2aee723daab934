// Filled in with the map and menus.
#include "src/game/GameSceneUi.h"

namespace Tovaro {

void ComposeGameSceneUi(Engine::Scene&, LevelManager&, Kit::View::MenuReference&) {}

} // namespace Tovaro
