// The player's game settings and stock: lives that come back over time, gems and boost counts.
#pragma once

#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"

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
    // The server time's text when the level screen last opened.
    std::string DateOfExit;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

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
    float restLifeTimer = 0;
};

} // namespace Kit::View
