// Stock lives in the preference store so it survives the app; lives come back one per secondsPerLife.
#include "kit/InitScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kit::View {

InitScript* InitScript::Instance = nullptr;

namespace {
std::string BoostKey(BoostType type) {
    return std::string("Boost_") + BoostTypeName(type);
}
} // namespace

void InitScript::Awake() {
    Instance = this;
    if (!Engine::PlayerPrefs::HasKey("Lifes"))
        Engine::PlayerPrefs::SetInt("Lifes", CapOfLife);
    if (!Engine::PlayerPrefs::HasKey("Gems"))
        Engine::PlayerPrefs::SetInt("Gems", firstGems);
    restLifeTimer = Engine::PlayerPrefs::GetFloat("RestLifeTimer", secondsPerLife);
    RestoreLivesSinceExit();
}

void InitScript::OnDestroy() {
    // The scene goes down when the app quits: that is an exit too.
    SaveDateOfExit();
    if (Instance == this)
        Instance = nullptr;
}

void InitScript::OnApplicationPause(bool paused) {
    if (paused)
        SaveDateOfExit();
    else
        RestoreLivesSinceExit();
}

void InitScript::SaveDateOfExit() {
    DateOfExit = std::to_string(Engine::WallClock::UtcNow().Ticks());
    Engine::PlayerPrefs::SetString("DateOfExit", DateOfExit);
    Engine::PlayerPrefs::SetFloat("RestLifeTimer", restLifeTimer);
    Engine::PlayerPrefs::Save();
}

void InitScript::RestoreLivesSinceExit() {
    const std::string stored = Engine::PlayerPrefs::GetString("DateOfExit");
    std::int64_t exitTicks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), exitTicks);
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size())
        return;
    // Consumed once: a second resume without a new pause must not count the same time again.
    Engine::PlayerPrefs::DeleteKey("DateOfExit");
    const std::int64_t nowTicks = Engine::WallClock::UtcNow().Ticks();
    if (nowTicks <= exitTicks || secondsPerLife <= 0)
        return;
    if (Lifes() >= CapOfLife) {
        restLifeTimer = secondsPerLife;
        return;
    }
    double away = static_cast<double>(nowTicks - exitTicks) / Engine::TimeSpan::TicksPerSecond;
    if (away < restLifeTimer) {
        restLifeTimer -= static_cast<float>(away);
    } else {
        away -= restLifeTimer;
        const double extra = std::floor(away / secondsPerLife);
        const int missing = CapOfLife - Lifes();
        const int earned = static_cast<int>(std::min<double>(missing, 1 + extra));
        AddLife(earned);
        restLifeTimer = Lifes() >= CapOfLife
                            ? secondsPerLife
                            : secondsPerLife - static_cast<float>(away - extra * secondsPerLife);
    }
    Engine::PlayerPrefs::SetFloat("RestLifeTimer", restLifeTimer);
    Engine::PlayerPrefs::Save();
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

int InitScript::Lifes() const {
    return Engine::PlayerPrefs::GetInt("Lifes", CapOfLife);
}
int InitScript::Gems() const {
    return Engine::PlayerPrefs::GetInt("Gems", firstGems);
}
int InitScript::BoostCount(BoostType type) const {
    return Engine::PlayerPrefs::GetInt(BoostKey(type), 0);
}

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
