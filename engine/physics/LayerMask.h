// Named layers (0..31) for colliders and the bit masks that select them in queries.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kAll = -1;

    // Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 8 "Item", 9 "Square".
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Unknown names add nothing to the mask.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a free layer; false when the index is out of 0..31 or the name is taken by another layer.
    static bool Define(int layer, std::string name);
};

} // namespace Engine
