// The daily-reward popup's one local credit: the day's reward goes to the gems and the balance without a
// ledger entry; the balance change then reaches the server through the push it triggers.
#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <string>

namespace Tovaro::Networking {

class DailyRewardCredit {
public:
    // Writes "LatestDay" and "DateReward", flushes, credits the amount shown on the day's tile to the gems
    // (through addGems) and to ZarlePoints, flushes again, and returns the text the popup shows:
    // "Voce ganhou " + amount + " Pontos Zarle". A tile text that is not a whole number credits nothing and
    // marks nothing, so the player can still collect the day.
    static Engine::Result<std::string> Collect(int dayIndex, const std::string& serverTimeText,
                                               const std::string& tileText,
                                               const std::function<void(int)>& addGems);
};

} // namespace Tovaro::Networking
