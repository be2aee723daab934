#include "engine/physics/LayerMask.h"

#include <array>

namespace Engine {

namespace {

std::array<std::string, 32>& Names() {
    // Built on the first call, so it is ready even for static initializers elsewhere.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Item";
        n[9] = "Square";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}

bool LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32 || name.empty())
        return false;
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        return false;
    Names()[layer] = std::move(name);
    return true;
}

} // namespace Engine
