// The parts of the game scene's drawn layer, each built onto the objects the scene composer made.
#pragma once

namespace Engine {
class Scene;
}
namespace Kit::View {
class BoostShopPanel;
class MenuReference;
} // namespace Kit::View

namespace Tovaro {

class LevelManager;

namespace GameSceneParts {

// The map of levels with the lives and gems labels.
void BuildMap(Engine::Scene& scene, LevelManager& lm);
// The bar of level, moves, score and target, the score bar, the state label and the board's words.
void BuildHud(Engine::Scene& scene, LevelManager& lm);
// The pause, pre-play, target, continue, end, error and life-shop panels.
void BuildMenus(LevelManager& lm, Kit::View::MenuReference& menus);
// The win and failed menus, the error panel and the life shop.
void BuildEndMenus(LevelManager& lm, Kit::View::MenuReference& menus);
// The gem shop that the map's gem counter opens: gems for a rewarded video.
void BuildGemsShop(Kit::View::MenuReference& menus);
// The boost shop panel (none when the menus have no place for it) and the boost buttons over the HUD.
Kit::View::BoostShopPanel* BuildBoostShop(Kit::View::MenuReference& menus);
void BuildBoostBar(LevelManager& lm, Kit::View::BoostShopPanel* shop);

} // namespace GameSceneParts
} // namespace Tovaro
