// The words the level screens build from the level's data, in the current language: candy colours, boost
// names and the praise words of a good move.
#pragma once

#include "kit/core/ItemsTypes.h"

#include <string>

namespace Tovaro::PlayWords {

// The kit's colour index (0 red ... 5 orange); any other index reads as any colour.
std::string ColourName(int colour);
// The name a boost button and the boost shop show.
std::string BoostName(Kit::BoostType type);
// "Sweet", "Tasty" or "Delicious" (the objects' names) as the player reads them; another name as it is.
std::string PraiseWord(const std::string& name);

} // namespace Tovaro::PlayWords
