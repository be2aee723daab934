#include "src/settings/SettingsEntries.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace Tovaro::Settings {

namespace {

std::vector<SettingsEntry>& Entries() {
    static std::vector<SettingsEntry> entries;
    return entries;
}

} // namespace

bool SettingsEntries::Add(SettingsEntry entry) {
    if (entry.name.empty() || !entry.label || !entry.onClick) {
        Engine::Log::Error("Settings entry '" + entry.name +
                           "' refused: it needs a name, a label and an action");
        return false;
    }
    auto& entries = Entries();
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const SettingsEntry& e) { return e.name == entry.name; });
    if (same != entries.end())
        *same = std::move(entry);
    else
        entries.push_back(std::move(entry));
    return true;
}

void SettingsEntries::Remove(const std::string& name) {
    std::erase_if(Entries(), [&](const SettingsEntry& e) { return e.name == name; });
}

std::vector<SettingsEntry> SettingsEntries::All() {
    std::vector<SettingsEntry> sorted = Entries();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SettingsEntry& a, const SettingsEntry& b) { return a.order < b.order; });
    return sorted;
}

void SettingsEntries::Clear() {
    Entries().clear();
}

} // namespace Tovaro::Settings
