// The daily-reward popup of the map: one tile per day of a streak, shown once a day, collected with a tap.
#pragma once

#include "engine/core/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Kit::View {

class DailyReward : public Engine::Component {
public:
    // The reward text of each day's tile, day 1 first.
    std::vector<Engine::Ref<Engine::Text>> days;
    // Marks the tile of the day to collect (moved onto it when the popup opens); optional.
    Engine::Ref<Engine::SceneObject> todayMark;
    // Where the result is shown after the popup hides itself; optional.
    Engine::Ref<Engine::Text> message;
    // Books the reward: (day index, server time text, tile text) -> the text to show. Wired by the game,
    // which owns the balance; a failure leaves the day to collect.
    std::function<Engine::Result<std::string>(int, const std::string&, const std::string&)> collect;
    // The server time as text ("yyyy-MM-dd HH:mm:ss"); the server's when the time service has one,
    // the device's otherwise.
    std::function<std::string()> nowText;

    void Awake() override;
    void OnEnable() override;

    // True when no reward was collected on the day of nowText().
    bool IsDue() const;
    // The day index to collect: the next one of a streak when the last was collected yesterday (wrapping
    // after the last tile), day 1 otherwise.
    int DayToCollect() const;
    // Opens the popup when a reward is due; the map calls it each time it is shown.
    bool ShowIfDue();
    // The collect button.
    void Collect();

    static std::string DefaultNowText();

private:
    std::string Now() const;
};

} // namespace Kit::View
