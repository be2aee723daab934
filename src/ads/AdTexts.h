// The texts of the advert and offer screens, by id in the adverts block of the language files.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::AdTexts {

inline constexpr LookText OffersTitle = LookText{360, "Offers"};
inline constexpr LookText NoOffers = LookText{361, "No offers right now. Come back later!"};
inline constexpr LookText OpenOffer = LookText{362, "Open"};
inline constexpr LookText OffersButton = LookText{363, "Offers"};
inline constexpr LookText SeeInStore = LookText{364, "See it in the store"};
inline constexpr LookText WatchVideo = LookText{365, "Watch a video"};
inline constexpr LookText AdGateButton = LookText{366, "More offers"};
inline constexpr LookText GemsShopTitle = LookText{372, "Gem shop"};
// {0} the gems held, as a count of gems.
inline constexpr LookText GemsHeld = LookText{373, "You have {0}"};
// {0} the gems of one video, as a count of gems.
inline constexpr LookText GemsForVideo = LookText{374, "Watch a video and earn {0}"};
inline constexpr LookText VideoNotShown =
    LookText{375, "The video could not be shown. Please try again later."};

} // namespace Tovaro::Localization::AdTexts
