// The named sorting layers of world sprites, back to front; within a layer, the order number sorts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    // Built in, back to front: "Background", "Default", "Board", "Item", "Effect", "Foreground".
    static const std::vector<std::string>& Names();
    // Drawing position of a layer; an unknown name sorts as "Default" and is warned about once.
    static int IndexOf(std::string_view name);
    // Adds a layer in front of the others; nothing when it exists.
    static void Add(std::string name);
};

} // namespace Engine
