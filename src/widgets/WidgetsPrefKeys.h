// The preference keys of the widgets, spelt as players' stored data has them.
#pragma once

namespace Tovaro::WidgetsPrefKeys {

// The how-to-play page the player last saw.
inline constexpr const char* HowToPlayStep = "HowToPlayStep";

} // namespace Tovaro::WidgetsPrefKeys
