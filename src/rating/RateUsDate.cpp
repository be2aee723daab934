/*
 * Stores one local time as preference text and parses it back, trying the fixed format before the
 * locale's.
 */
#include "src/rating/RateUsDate.h"

#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/rating/RatingPrefKeys.h"

namespace Tovaro::Rating::RateUsDate {

// Whole seconds are kept, without a time zone; PlayerPrefs::Save is left to the caller.
void Write(Engine::DateTime local) {
    Engine::PlayerPrefs::SetString(RatingPrefKeys::RateUsDate, local.ToString("s").Value());
}

std::optional<Engine::DateTime> Read() {
    if (!Engine::PlayerPrefs::HasKey(RatingPrefKeys::RateUsDate))
        return std::nullopt;
    const std::string text = Engine::PlayerPrefs::GetString(RatingPrefKeys::RateUsDate, "");
    Engine::DateTime date;
    // The second parse runs only if the first fails, so text from Write does not depend on the
    // device's locale.
    if (Engine::DateTime::TryParseExact(text, "s", Engine::Culture::Invariant(), date) ||
        Engine::DateTime::TryParse(text, Engine::Culture::Current(), date))
        return date;
    Engine::Log::Warning("The stored \"" + std::string(RatingPrefKeys::RateUsDate) + "\" '" +
                         text.substr(0, 40) + "' is no date; it counts as absent");
    return std::nullopt;
}

} // namespace Tovaro::Rating::RateUsDate
