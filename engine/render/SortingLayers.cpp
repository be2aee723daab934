/*
 * Keeps one list of layer names for the whole program, where a name's position is its drawing
 * order. Lookups search from the front and new names go to the end, so the index of an existing
 * layer doesn't change.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"

namespace Engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Background", "Default", "Board", "Item", "Effect", "Foreground"};
    return names;
}
} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = List();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        return static_cast<int>(it - names.begin());
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer '" + std::string(name) + "', drawn as Default");
    // Position of "Default" in the built-in list; Add only appends, so it stays 1.
    return 1;
}

void SortingLayers::Add(std::string name) {
    auto& names = List();
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

} // namespace Engine
