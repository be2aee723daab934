// Stock lives in the preference store so it survives the app; lives come back one per secondsPerLife.
#include "kit/InitScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace Kit::View {

InitScript* InitScript::Instance = nullptr;

namespace {
std::string BoostKey(BoostType type) { return std::string("Boost_") + BoostTypeName(type); }
} // namespace

void InitScript::Awake() {
    Instance = this;
    if (!Engine::PlayerPrefs::HasKey("Lifes"))
        Engine::PlayerPrefs::SetInt("Lifes", CapOfLife);
    if (!Engine::PlayerPrefs::HasKey("Gems"))
        Engine::PlayerPrefs::SetInt("Gems", firstGems);
    restLifeTimer = Engine::PlayerPrefs::GetFloat("RestLifeTimer", secondsPerLife);
}

void InitScript::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void InitScript::Update() {
    if (Lifes() >= CapOfLife) {
        restLifeTimer = secondsPerLife;
        return;
    }
    restLifeTimer -= Engine::Time::unscaledDeltaTime();
    if (restLifeTimer <= 0) {
        AddLife(1);
        restLifeTimer += secondsPerLife;
    }
    Engine::PlayerPrefs::SetFloat("RestLifeTimer", restLifeTimer);
}

int InitScript::Lifes() const { return Engine::PlayerPrefs::GetInt("Lifes", CapOfLife); }
int InitScript::Gems() const { return Engine::PlayerPrefs::GetInt("Gems", firstGems); }
int InitScript::BoostCount(BoostType type) const { return Engine::PlayerPrefs::GetInt(BoostKey(type), 0); }

bool InitScript::SpendLife(int count) {
    if (Lifes() < count)
        return false;
    Engine::PlayerPrefs::SetInt("Lifes", Lifes() - count);
    Engine::PlayerPrefs::Save();
    return true;
}

void InitScript::AddLife(int count) {
    Engine::PlayerPrefs::SetInt("Lifes", std::min(CapOfLife, Lifes() + count));
    Engine::PlayerPrefs::Save();
}

bool InitScript::SpendGems(int count) {
    if (count < 0 || Gems() < count)
        return false;
    Engine::PlayerPrefs::SetInt("Gems", Gems() - count);
    Engine::PlayerPrefs::Save();
    return true;
}

void InitScript::AddGems(int count) {
    Engine::PlayerPrefs::SetInt("Gems", Gems() + std::max(0, count));
    Engine::PlayerPrefs::Save();
}

void InitScript::SpendBoost(BoostType type) {
    Engine::PlayerPrefs::SetInt(BoostKey(type), std::max(0, BoostCount(type) - 1));
    Engine::PlayerPrefs::Save();
}

void InitScript::AddBoost(BoostType type, int count) {
    Engine::PlayerPrefs::SetInt(BoostKey(type), BoostCount(type) + std::max(0, count));
    Engine::PlayerPrefs::Save();
}

bool InitScript::BuyBoost(BoostType type, int count, int price) {
    if (!SpendGems(price))
        return false;
    AddBoost(type, count);
    return true;
}

} // namespace Kit::View
