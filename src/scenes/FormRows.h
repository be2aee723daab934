// The rows of a form panel: a caption over an input, over a value shown read-only, and the Pix key rows (the
// key-type drop-down and one key input per type with the catalogue's rules, taking turns in one place).
#pragma once

#include "engine/ui/InputField.h"

#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class Text;
} // namespace Engine
namespace Tovaro::Account {
class RegexInputField;
}
namespace Tovaro::Pix {
struct RedeemCatalogue;
}
namespace Tovaro::Widgets {
class PanelLayout;
}

namespace Tovaro::FormRows {

inline constexpr float kFieldHeight = 64;
inline constexpr float kRowHeight = kFieldHeight + 34;

// An input named `name` with its RegexInputField; the caption above it.
Account::RegexInputField* Field(Widgets::PanelLayout& panel, const std::string& name,
                                const std::string& caption,
                                Engine::ContentType type = Engine::ContentType::Standard);
// A text named `name` shown read-only; the caption above it.
Engine::Text* Value(Widgets::PanelLayout& panel, const std::string& name, const std::string& caption);

struct PixKeyRows {
    Engine::Dropdown* dropdown = nullptr;
    std::vector<Account::RegexInputField*> inputs; // "Key" + the type's name, in KeyPix order
};
// The drop-down "KeyType" with the key types' names and, below it, the key inputs; only the first shows.
PixKeyRows PixKeys(Widgets::PanelLayout& panel, const Pix::RedeemCatalogue& catalogue);

} // namespace Tovaro::FormRows
