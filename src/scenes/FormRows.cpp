/*
 * Adds form rows to a panel. Each function reserves a block for layout and then places the caption
 * and control over it as children of the card, so controls are found on the card and not inside
 * the block. Rows appear in the order of the calls, and the caller finishes the panel afterwards.
 */
#include "src/scenes/FormRows.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/account/RegexInputField.h"
#include "src/localization/LookTexts.h"
#include "src/redeem/RedeemCatalogue.h"
#include "src/redeem/RedeemTexts.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro::FormRows {

namespace {

using Widgets::PanelLayout;

// Leaves 40 free on each side, since controls are centred at x 0.
constexpr float kWidth = PanelLayout::kWidth - 80;

Engine::SceneObject* CaptionedBlock(PanelLayout& panel, const std::string& name, const std::string& caption) {
    Engine::SceneObject* block = panel.Block(name + "Row", kRowHeight);
    Engine::Text* label = Engine::UiFactory::CreateText(panel.Card(), name + "Label", caption, 22);
    // The y given to PlaceInBlock is the control's centre, counted down from the block's top. The
    // caption ends at 13 + 14 = 27; the input, centred at 34 + 32 = 66, runs from 34 to 98, which
    // is exactly kRowHeight.
    panel.PlaceInBlock(block, label->sceneObject(), {0, 13}, {kWidth, 28});
    return block;
}

} // namespace

Account::RegexInputField* Field(PanelLayout& panel, const std::string& name, const std::string& caption,
                                Engine::ContentType type) {
    Engine::SceneObject* block = CaptionedBlock(panel, name, caption);
    auto* input = Engine::UiFactory::CreateInputField(panel.Card(), name, "", type);
    panel.PlaceInBlock(block, input->sceneObject(), {0, 34 + kFieldHeight / 2}, {kWidth, kFieldHeight});
    // No rules are set on the field here; that is left to the caller.
    return input->sceneObject()->AddComponent<Account::RegexInputField>();
}

Engine::Text* Value(PanelLayout& panel, const std::string& name, const std::string& caption) {
    Engine::SceneObject* block = CaptionedBlock(panel, name, caption);
    auto* text = Engine::UiFactory::CreateText(panel.Card(), name, "", 28);
    panel.PlaceInBlock(block, text->sceneObject(), {0, 34 + kFieldHeight / 2}, {kWidth, kFieldHeight});
    return text;
}

PixKeyRows PixKeys(PanelLayout& panel, const Pix::RedeemCatalogue& catalogue) {
    PixKeyRows rows;
    // The key type names itself, so the drop-down needs no caption.
    Engine::SceneObject* typeBlock = panel.Block("KeyTypeRow", kFieldHeight + 8);
    // The names come from KeyTypes and the inputs from the catalogue, so both lists must keep the
    // same order for a choice to match its input.
    std::vector<std::string> types;
    for (const auto& t : Localization::RedeemTexts::KeyTypes)
        types.push_back(Localization::Text(t));
    rows.dropdown = Engine::UiFactory::CreateDropdown(panel.Card(), "KeyType", types);
    panel.PlaceInBlock(typeBlock, rows.dropdown->sceneObject(), {0, 4 + kFieldHeight / 2},
                       {kWidth, kFieldHeight});
    Engine::SceneObject* keyBlock = panel.Block("KeyRow", kFieldHeight + 8);
    // All key inputs lie in one place and only the first is active. No handler is put on the
    // drop-down here, so the caller has to switch inputs when the choice changes. With an empty
    // catalogue the row stays blank and inputs is empty.
    for (size_t i = 0; i < catalogue.pixKeys.size(); ++i) {
        auto* input =
            Engine::UiFactory::CreateInputField(panel.Card(), "Key" + catalogue.pixKeys[i].type, "");
        panel.PlaceInBlock(keyBlock, input->sceneObject(), {0, 4 + kFieldHeight / 2}, {kWidth, kFieldHeight});
        auto* field = input->sceneObject()->AddComponent<Account::RegexInputField>();
        catalogue.pixKeys[i].ApplyTo(*field);
        input->sceneObject()->SetActive(i == 0);
        rows.inputs.push_back(field);
    }
    return rows;
}

} // namespace Tovaro::FormRows
