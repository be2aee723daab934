// The rows of the settings panel. A feature adds its own row where it is composed, and the panel reads the
// list each time it opens, so the panel never changes for a new row.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tovaro::Settings {

struct SettingsEntry {
    // The row's object name, unique: a second entry of the same name replaces the first.
    std::string name;
    // Rows go up in this order; rows of one order keep the order they were added in.
    int order = 100;
    // The row's text, asked when the panel opens and after each click on a row.
    std::function<std::string()> label;
    std::function<void()> onClick;
};

// Orders of the panel's own rows; a later feature takes one between or after them.
namespace SettingsOrder {
inline constexpr int Language = 10;
inline constexpr int Sound = 20;
inline constexpr int Music = 30;
inline constexpr int HowToPlay = 40;
} // namespace SettingsOrder

class SettingsEntries {
public:
    // An entry without a name, a label or an action is refused (false).
    static bool Add(SettingsEntry entry);
    static void Remove(const std::string& name);
    // The entries by order.
    static std::vector<SettingsEntry> All();
    static void Clear();
};

} // namespace Tovaro::Settings
