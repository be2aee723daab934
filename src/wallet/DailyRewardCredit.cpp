/*
 * Pays out one day's reward from the text on its tile and the server's time. Collect validates
 * both inputs, queues the gain under a type named after the date, marks the day as taken, credits
 * the gems through the callback and then sends the gain.
 */
#include "src/wallet/DailyRewardCredit.h"
#include "src/localization/PlayTexts.h"

#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "src/wallet/WalletPrefKeys.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

#include <charconv>

namespace Tovaro::Networking {

namespace {

// Accepts a whole number from 0 up with blanks around it and one optional plus sign: " +50 " gives
// 50. "50 pts" fails because parsing stops before the end, and a number too large for int fails
// with an error.
std::optional<int> ParseAmount(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars does not accept a leading plus, so it is skipped by hand. A lone "+" then leaves
    // nothing to parse and fails.
    if (*first == '+')
        ++first;
    int value = 0;
    auto [ptr, error] = std::from_chars(first, last, value);
    if (error != std::errc() || ptr != last || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

Engine::Result<std::string> DailyRewardCredit::Collect(int dayIndex, const std::string& serverTimeText,
                                                       const std::string& tileText,
                                                       const std::function<void(int)>& addGems) {
    // Checked before anything is written: a day marked collected must have been credited.
    auto amount = ParseAmount(tileText);
    if (!amount) {
        std::string error = "daily reward: the tile text '" + tileText + "' is not a reward amount";
        Engine::Log::Error(error);
        return Engine::Result<std::string>::Fail(error);
    }
    // "yyyy-MM-dd HH:mm:ss", read as the popup reads it: the date names the day's gain, so a day is paid
    // once however often it is sent.
    const std::string date = serverTimeText.substr(0, 10);
    if (!Engine::DateTime::ParseExact(date, "yyyy-MM-dd", Engine::Culture::Invariant())) {
        std::string error = "daily reward: the server time '" + serverTimeText + "' has no date";
        Engine::Log::Error(error);
        return Engine::Result<std::string>::Fail(error);
    }
    const std::string type = "daily_reward_" + date;
    const bool kept = ZarleApi::QueuePointsGain(type, *amount);
    Data::ZarleData::SetLatestDayReward(dayIndex);
    Engine::PlayerPrefs::SetString(WalletPrefKeys::DateReward, serverTimeText);
    // Puts the day's markers on disk before the gems are credited; the second Save covers what
    // addGems wrote.
    Engine::PlayerPrefs::Save();
    if (addGems)
        addGems(*amount);
    Engine::PlayerPrefs::Save();
    // A gain that was queued goes out with the queue; one that could not be kept is passed on
    // directly, under the same type.
    if (kept)
        ZarleApi::SendQueuedGains();
    else
        ZarleApi::SetPointsGainType(type, *amount);
    return Localization::Text(Localization::PlayTexts::DailyRewardWon, {*amount});
}

} // namespace Tovaro::Networking
