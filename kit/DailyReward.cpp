/*
 * Decides by calendar day whether a reward is due and which tile of the streak it belongs to, then
 * passes a tap on to the game's collect callback. ShowIfDue activates the popup, OnEnable moves
 * the mark, and Collect checks again before booking. The stored date and streak day are only read
 * here, so the booking has to write both, or the reward stays due.
 */
#include "kit/DailyReward.h"

#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "kit/KitPrefKeys.h"

#include <optional>

namespace Kit::View {

namespace {

// The calendar day of a stored time text; nothing when the text is not one.
std::optional<Engine::DateTime> DayOf(const std::string& text) {
    // Only the first ten characters, the date, are parsed; the time of day is ignored. Shorter
    // text, including an empty one, gives no day.
    if (text.size() < 10)
        return std::nullopt;
    auto parsed =
        Engine::DateTime::ParseExact(text.substr(0, 10), "yyyy-MM-dd", Engine::Culture::Invariant());
    if (!parsed)
        return std::nullopt;
    return parsed->Date();
}

} // namespace

std::string DailyReward::DefaultNowText() {
    if (ServerTime::dateReceived && !ServerTime::serverTime.empty())
        return ServerTime::serverTime;
    auto text = Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss", Engine::Culture::Invariant());
    return text ? *text : std::string();
}

std::string DailyReward::Now() const {
    // ShowIfDue can ask for the time before Awake has filled in nowText, so the same default is
    // used here.
    return nowText ? nowText() : DefaultNowText();
}

void DailyReward::Awake() {
    if (!nowText)
        nowText = DefaultNowText;
}

void DailyReward::OnEnable() {
    int day = DayToCollect();
    if (auto* mark = todayMark.Get(); mark && day >= 1 && static_cast<size_t>(day) <= days.size())
        if (auto* tile = days[static_cast<size_t>(day - 1)].Get()) {
            auto* markRect = mark->GetComponent<Engine::RectTransform>();
            auto* tileRect = tile->sceneObject()->GetComponent<Engine::RectTransform>();
            // A UI layout places by anchored position; the plain position would leave the mark where it was.
            if (markRect && tileRect) {
                // The anchored position is relative to the anchors and pivot, so these are copied
                // with it; otherwise the same numbers could mean another place.
                markRect->anchorMin = tileRect->anchorMin;
                markRect->anchorMax = tileRect->anchorMax;
                markRect->pivot = tileRect->pivot;
                markRect->anchoredPosition = tileRect->anchoredPosition;
            } else {
                mark->transform.localPosition = tile->sceneObject()->transform.localPosition;
            }
        }
}

bool DailyReward::IsDue() const {
    auto today = DayOf(Now());
    auto last = DayOf(Engine::PlayerPrefs::GetString(KitPrefKeys::DateReward, ""));
    if (!today)
        return false; // no usable clock: never show a reward that could be taken twice
    // A stored date that is absent or unreadable counts as never collected.
    return !last || *last != *today;
}

int DailyReward::DayToCollect() const {
    auto today = DayOf(Now());
    auto last = DayOf(Engine::PlayerPrefs::GetString(KitPrefKeys::DateReward, ""));
    const int count = static_cast<int>(days.size());
    const int latest = Engine::PlayerPrefs::GetInt(KitPrefKeys::LatestDay, 0);
    // An empty tile list must be caught here, before the remainder below divides by count.
    if (count == 0 || !today || !last || last->AddDays(1) != *today || latest < 1)
        return 1;
    // With 7 tiles, a latest day of 3 gives 4, and 7 gives 7 % 7 + 1 = 1.
    return latest % count + 1;
}

bool DailyReward::ShowIfDue() {
    if (!IsDue())
        return false;
    sceneObject()->SetActive(true);
    return true;
}

void DailyReward::Collect() {
    // The popup may have stayed open since the reward was taken, so a late or second tap only
    // closes it.
    if (!IsDue()) {
        sceneObject()->SetActive(false);
        return;
    }
    const int day = DayToCollect();
    Engine::Text* tile =
        static_cast<size_t>(day) <= days.size() ? days[static_cast<size_t>(day - 1)].Get() : nullptr;
    if (!tile) {
        Engine::Log::Error("DailyReward: no tile for day " + std::to_string(day));
        return;
    }
    if (!collect) {
        Engine::Log::Error("DailyReward: nothing books the reward");
        return;
    }
    auto shown = collect(day, Now(), tile->text);
    // On failure the popup stays open and nothing is shown, so the player can tap again.
    if (!shown)
        return;
    if (auto* text = message.Get()) {
        text->text = *shown;
        text->sceneObject()->SetActive(true);
    }
    sceneObject()->SetActive(false);
    Engine::PlayerPrefs::Save();
}

} // namespace Kit::View
