// The referral money of the member-get-member modal: the referral panel with its counters, payments and
// cash button, and the withdrawal it opens (the trade modal, the saved-data panel and the success panel).
#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine
namespace Tovaro::UI {
class ModalManager;
class ModalPainel;
} // namespace Tovaro::UI

namespace Tovaro {

// The referral panel as a page of `pages`, under `holder`; nullptr (logged) without the price list, whose Pix
// key patterns the withdrawal needs.
UI::ModalPainel* ComposeReferralMoney(Engine::Scene& scene, Engine::SceneObject* holder,
                                      UI::ModalManager* pages);

} // namespace Tovaro
