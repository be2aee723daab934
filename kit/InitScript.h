// The player's game settings and the one owner of the stock: lives that come back over time, gems and boost
// counts, kept in the preference store.
#pragma once

#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"
#include "kit/core/Stock.h"

#include <string>

namespace Kit::View {

class InitScript : public Engine::Component {
public:
    static InitScript* Instance;

    int CapOfLife = 5;
    float secondsPerLife = 15 * 60;
    int firstGems = 20;
    bool losingLifeEveryGame = true;
    int ShowRateEvery = 3;
    // Where the game's rate question sends a player who likes it: the game's store page.
    std::string RateURL = "https://play.google.com/store/apps/details?id=com.tovaro.game";
    // The server time's text when the level screen last opened, or the wall clock's UTC ticks stored when the
    // app paused or quit; lives earned since then are added at start.
    std::string DateOfExit;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Stores the wall clock's UTC time as the time of exit.
    void SaveDateOfExit();
    // Adds the lives that came back since the stored time of exit (capped at CapOfLife) and carries the rest
    // of that time into the running timer; a clock set back gives nothing.
    void RestoreLivesSinceExit();

    int Lifes() const;
    int Gems() const;
    int BoostCount(BoostType type) const;
    // Seconds until the next life comes back; 0 when lives are full.
    float RestLifeTimer() const { return restLifeTimer; }

    // False and nothing spent when there is no life.
    bool SpendLife(int count = 1);
    void AddLife(int count);
    bool SpendGems(int count);
    void AddGems(int count);
    void SpendBoost(BoostType type);
    void AddBoost(BoostType type, int count);
    // Gems for boosts: false (nothing changes) when the gems do not reach.
    bool BuyBoost(BoostType type, int count, int price);

private:
    // The counts as stored, with this component's settings and timer; every rule runs on it and only what the
    // rule changed is written back, so the stored entries stay as they always were.
    Kit::Stock Load() const;
    void StoreLives(const Kit::Stock& stock);
    void StoreGems(const Kit::Stock& stock);
    void StoreBoost(const Kit::Stock& stock, BoostType type);

    float restLifeTimer = 0;
};

} // namespace Kit::View
