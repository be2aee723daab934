// The preference keys of the rate-us flows ("Rated", which the level-play state machine reads too, is in
// PlayPrefKeys).
#pragma once

namespace Tovaro::RatingPrefKeys {

// Boolean entry (PrefsExtensions): the player went to the store from RateUsModal.
inline constexpr const char* RateUsAnswer = "RateUsAnswer";
// Plain text: local date and time of the last not-now in RateUsModal.
inline constexpr const char* RateUsDate = "RateUsDate";

} // namespace Tovaro::RatingPrefKeys
