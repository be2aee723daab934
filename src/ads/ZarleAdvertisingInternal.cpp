/*
 * Decides, when the component starts, whether the promotion button appears and for which game.
 * Start hides the button, takes one timestamp that the later steps share, and ends early on a
 * first run or an unreadable date. Otherwise the elapsed time goes to CheckTimeAdvertising, which
 * restarts the interval and calls ActiveButton once enough has passed. What must last between runs
 * is kept in PlayerPrefs.
 */
#include "src/ads/ZarleAdvertisingInternal.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Tovaro::Ads {

void ZarleAdvertisingInternal::Start() {
    if (Engine::SceneObject* b = btnAdversiting.Get())
        b->SetActive(false);
    datetimeNow = Engine::DateTime::Now();
    const std::string now = datetimeNow.ToString();
    Engine::Log::Info("now: " + now);
    const std::string dateAdvertising = Engine::PlayerPrefs::GetString("dateAdvertising", now);
    Engine::PlayerPrefs::GetString("dateAlertRegister", now);
    Engine::Log::Info("pf: " + dateAdvertising);
    if (CheckFirstPlay())
        return;
    auto span = CalculateTimeDifference(dateAdvertising);
    if (!span) {
        // A date written under another locale would otherwise hide the button for good.
        Engine::Log::Warning("dateAdvertising \"" + dateAdvertising +
                             "\" does not parse; the interval starts again now");
        Engine::PlayerPrefs::SetString("dateAdvertising", now);
        return;
    }
    CheckTimeAdvertising(*span);
}

// Needs datetimeNow, so Start sets that field first. Storing it as the interval's beginning makes
// a new player wait one full interval for the button.
bool ZarleAdvertisingInternal::CheckFirstPlay() {
    if (Engine::PlayerPrefs::GetInt("FirstGamePlay", 0) != 0)
        return false;
    Engine::PlayerPrefs::SetInt("FirstGamePlay", 1);
    const std::string now = datetimeNow.ToString();
    Engine::PlayerPrefs::SetString("dateAdvertising", now);
    Engine::PlayerPrefs::SetString("dateAlertRegister", now);
    return true;
}

// A stored date ahead of datetimeNow, as after the clock was set back, gives a negative span,
// which counts as not yet due.
std::optional<Engine::TimeSpan>
ZarleAdvertisingInternal::CalculateTimeDifference(const std::string& date) const {
    Engine::DateTime then;
    if (!Engine::DateTime::TryParse(date, then))
        return std::nullopt;
    return datetimeNow - then;
}

// With the default of 60, a span of 59 minutes returns and one of exactly 60 goes on. The date is
// written before the draw, so the interval restarts even if no game is found.
void ZarleAdvertisingInternal::CheckTimeAdvertising(Engine::TimeSpan span) {
    if (span.TotalMinutes() < timeToActiveAdvertising)
        return;
    Engine::PlayerPrefs::SetString("dateAdvertising", datetimeNow.ToString());
    ActiveButton();
}

// Collects positions, not games: with three entries of which the second is this app, others is {0,
// 2}.
std::optional<int> ZarleAdvertisingInternal::RandomGameAdv() const {
    if (!advertisingInternal)
        return std::nullopt;
    const std::string own = Engine::Device::Current().packageInfo().packageName;
    std::vector<int> others;
    const auto& games = advertisingInternal->gamesAdvertisings;
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i].packageName != own)
            others.push_back(static_cast<int>(i));
    // Drawn among the others, so a list of this app alone ends at once instead of drawing forever.
    if (others.empty())
        return std::nullopt;
    // Relies on Range leaving out its upper bound; drawing size() would index past the end.
    return others[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(others.size())))];
}

void ZarleAdvertisingInternal::ActiveButton() {
    auto index = RandomGameAdv();
    if (!index) {
        Engine::Log::Warning("The promotion list holds no game other than this app; no button is shown");
        return;
    }
    // An index is stored, so it names the same game only while the list keeps its order.
    Engine::PlayerPrefs::SetInt("GameAdvertising", *index);
    if (Engine::Image* icon = iconImageBtn.Get())
        icon->sprite = advertisingInternal->gamesAdvertisings[static_cast<size_t>(*index)].logo;
    if (Engine::SceneObject* b = btnAdversiting.Get())
        b->SetActive(true);
}

} // namespace Tovaro::Ads
