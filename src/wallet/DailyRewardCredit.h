// The daily-reward popup's credit: the day's reward goes to the gems at once and to the ledger as a gain of
// the day ("daily_reward_" + the server date) through the outbox, so the balance is the server's like every
// other gain and the server books the amount of the day its own count of the streak gives.
#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <string>

namespace Tovaro::Networking {

class DailyRewardCredit {
public:
    // Queues the day's gain, writes "LatestDay" and "DateReward", flushes, credits the amount shown on the
    // day's tile to the gems (through addGems), flushes again, sends the gain, and returns the text the popup
    // shows: "Voce ganhou " + amount + " Pontos Zarle". A tile text that is not a whole number, or a server
    // time that is not a date, credits nothing and marks nothing, so the player can still collect the day.
    static Engine::Result<std::string> Collect(int dayIndex, const std::string& serverTimeText,
                                               const std::string& tileText,
                                               const std::function<void(int)>& addGems);
};

} // namespace Tovaro::Networking
