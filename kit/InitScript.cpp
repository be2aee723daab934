// Stock lives in the preference store so it survives the app; the rules over it are the core's Stock.
#include "kit/InitScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "kit/KitPrefKeys.h"

#include <charconv>

namespace Kit::View {

// Keeps the player's lives, gems and boosts in the preference store and gives lives back over
// time. Each operation loads a fresh Stock from the store, applies one of its rules and writes
// back the entries concerned. The life timer is the exception: it lives in restLifeTimer and is
// copied in and out around the timed rules. On pause or destruction the time and timer are stored
// together, and Awake or the next resume turns the time away into lives.
InitScript* InitScript::Instance = nullptr;

// Only missing keys are seeded, so a player who left with 0 lives does not start again with a full
// set.
void InitScript::Awake() {
    Instance = this;
    if (!Engine::PlayerPrefs::HasKey(KitPrefKeys::Lifes))
        Engine::PlayerPrefs::SetInt(KitPrefKeys::Lifes, CapOfLife);
    if (!Engine::PlayerPrefs::HasKey(KitPrefKeys::Gems))
        Engine::PlayerPrefs::SetInt(KitPrefKeys::Gems, firstGems);
    // Must come before the restore, which counts the time away from this value.
    restLifeTimer = Engine::PlayerPrefs::GetFloat(KitPrefKeys::RestLifeTimer, secondsPerLife);
    RestoreLivesSinceExit();
}

void InitScript::OnDestroy() {
    // The scene goes down when the app quits: that is an exit too.
    SaveDateOfExit();
    // A newer instance may have taken the place already and must not be cleared.
    if (Instance == this)
        Instance = nullptr;
}

void InitScript::OnApplicationPause(bool paused) {
    if (paused)
        SaveDateOfExit();
    else
        RestoreLivesSinceExit();
}

// The result is a copy: a change made to it is lost unless a Store method writes it or the caller
// takes the timer back.
Kit::Stock InitScript::Load() const {
    Kit::Stock stock;
    stock.cap = CapOfLife;
    stock.secondsPerLife = secondsPerLife;
    stock.lives = Lifes();
    stock.gems = Gems();
    stock.restLifeTimer = restLifeTimer;
    for (std::size_t i = 0; i < stock.boosts.size(); ++i)
        stock.boosts[i] = BoostCount(static_cast<BoostType>(i));
    return stock;
}

void InitScript::StoreLives(const Kit::Stock& stock) {
    Engine::PlayerPrefs::SetInt(KitPrefKeys::Lifes, stock.lives);
    Engine::PlayerPrefs::Save();
}

void InitScript::StoreGems(const Kit::Stock& stock) {
    Engine::PlayerPrefs::SetInt(KitPrefKeys::Gems, stock.gems);
    Engine::PlayerPrefs::Save();
}

void InitScript::StoreBoost(const Kit::Stock& stock, BoostType type) {
    Engine::PlayerPrefs::SetInt(KitPrefKeys::Boost(type), stock.BoostCount(type));
    Engine::PlayerPrefs::Save();
}

// The tick count goes in as text because a float would round a large one. The timer is stored with
// it, as the restore needs its value at that same moment.
void InitScript::SaveDateOfExit() {
    DateOfExit = std::to_string(Engine::WallClock::UtcNow().Ticks());
    Engine::PlayerPrefs::SetString(KitPrefKeys::DateOfExit, DateOfExit);
    Engine::PlayerPrefs::SetFloat(KitPrefKeys::RestLifeTimer, restLifeTimer);
    Engine::PlayerPrefs::Save();
}

void InitScript::RestoreLivesSinceExit() {
    const std::string stored = Engine::PlayerPrefs::GetString(KitPrefKeys::DateOfExit);
    std::int64_t exitTicks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), exitTicks);
    // The whole text must be a number: an empty entry, or one such as "12x", gives no lives and
    // stays in the store.
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size())
        return;
    // Consumed once: a second resume without a new pause must not count the same time again.
    Engine::PlayerPrefs::DeleteKey(KitPrefKeys::DateOfExit);
    const std::int64_t nowTicks = Engine::WallClock::UtcNow().Ticks();
    Kit::Stock stock = Load();
    const int livesBefore = stock.lives;
    // If the clock was set back, the time away counts as 0. The cast comes before the division so
    // that parts of a second are kept.
    const bool counted = stock.RestoreAfterAway(
        nowTicks > exitTicks ? static_cast<double>(nowTicks - exitTicks) / Engine::TimeSpan::TicksPerSecond
                             : 0);
    restLifeTimer = stock.restLifeTimer;
    if (!counted)
        return;
    // The lives entry is rewritten only when the number changed; the timer below is saved in
    // either case.
    if (stock.lives != livesBefore)
        StoreLives(stock);
    Engine::PlayerPrefs::SetFloat(KitPrefKeys::RestLifeTimer, restLifeTimer);
    Engine::PlayerPrefs::Save();
}

// Uses unscaled time, so lives keep coming back while the game's time scale is 0.
void InitScript::Update() {
    Kit::Stock stock = Load();
    const int livesBefore = stock.lives;
    const bool running = stock.Tick(Engine::Time::unscaledDeltaTime());
    restLifeTimer = stock.restLifeTimer;
    if (!running)
        return;
    if (stock.lives != livesBefore)
        StoreLives(stock);
    // There is no Save here, as this runs every frame; StoreLives and SaveDateOfExit save the
    // store.
    Engine::PlayerPrefs::SetFloat(KitPrefKeys::RestLifeTimer, restLifeTimer);
}

// The fallback equals the value Awake seeds, so a read before Awake gives the same answer.
int InitScript::Lifes() const {
    return Engine::PlayerPrefs::GetInt(KitPrefKeys::Lifes, CapOfLife);
}
int InitScript::Gems() const {
    return Engine::PlayerPrefs::GetInt(KitPrefKeys::Gems, firstGems);
}
int InitScript::BoostCount(BoostType type) const {
    return Engine::PlayerPrefs::GetInt(KitPrefKeys::Boost(type), 0);
}

// On refusal nothing is written, so the stored count stays untouched.
bool InitScript::SpendLife(int count) {
    Kit::Stock stock = Load();
    if (!stock.SpendLife(count))
        return false;
    StoreLives(stock);
    return true;
}

void InitScript::AddLife(int count) {
    Kit::Stock stock = Load();
    stock.AddLife(count);
    StoreLives(stock);
}

bool InitScript::SpendGems(int count) {
    Kit::Stock stock = Load();
    if (!stock.SpendGems(count))
        return false;
    StoreGems(stock);
    return true;
}

void InitScript::AddGems(int count) {
    Kit::Stock stock = Load();
    stock.AddGems(count);
    StoreGems(stock);
}

// Whatever count the rule leaves is stored; the caller is not told whether a boost was there to
// spend.
void InitScript::SpendBoost(BoostType type) {
    Kit::Stock stock = Load();
    stock.SpendBoost(type);
    StoreBoost(stock, type);
}

void InitScript::AddBoost(BoostType type, int count) {
    Kit::Stock stock = Load();
    stock.AddBoost(type, count);
    StoreBoost(stock, type);
}

// Gems and boost change on one loaded copy, so both entries written below come from the same
// purchase.
bool InitScript::BuyBoost(BoostType type, int count, int price) {
    Kit::Stock stock = Load();
    if (!stock.BuyBoost(type, count, price))
        return false;
    StoreGems(stock);
    StoreBoost(stock, type);
    return true;
}

} // namespace Kit::View
