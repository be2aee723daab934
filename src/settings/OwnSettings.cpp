#include "src/settings/OwnSettings.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "kit/KitPrefKeys.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/ShellTexts.h"
#include "src/settings/SettingsEntries.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Tovaro::Settings {

namespace {

namespace S = Localization::ShellTexts;
using Localization::Text;

std::string Row(Localization::LookText what, const std::string& state) {
    return Text(S::Setting, {Text(what), state});
}

std::string OnOff(const char* key) {
    return Text(SwitchOn(key) ? S::On : S::Off);
}

} // namespace

bool SwitchOn(const char* key) {
    return Engine::PlayerPrefs::GetInt(key, 1) != 0;
}

void FlipSwitch(const char* key) {
    Engine::PlayerPrefs::SetInt(key, SwitchOn(key) ? 0 : 1);
    Engine::PlayerPrefs::Save();
}

void SwitchToNextLanguage() {
    using Localization::LanguageManager;
    const std::vector<std::string> names = LanguageManager::LoadedNames();
    if (names.empty())
        return;
    const auto serving = LanguageManager::ServingLanguage();
    std::size_t next = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (serving && LanguageManager::FindLoaded(names[i]) == serving)
            next = (i + 1) % names.size();
    if (auto chosen = LanguageManager::FindLoaded(names[next]))
        LanguageManager::ChooseAndSave(*chosen);
    if (auto* manager = Engine::SceneManager::Current())
        manager->ReloadActiveScene();
}

void AddOwnEntries(std::function<void()> showHowToPlay) {
    SettingsEntries::Add({"Language", SettingsOrder::Language,
                          [] { return Row(S::Language, Text(S::LanguageName)); }, SwitchToNextLanguage});
    SettingsEntries::Add({"Sound", SettingsOrder::Sound,
                          [] { return Row(S::Sound, OnOff(Kit::KitPrefKeys::Sound)); },
                          [] { FlipSwitch(Kit::KitPrefKeys::Sound); }});
    SettingsEntries::Add({"Music", SettingsOrder::Music,
                          [] { return Row(S::Music, OnOff(Kit::KitPrefKeys::Music)); },
                          [] { FlipSwitch(Kit::KitPrefKeys::Music); }});
    SettingsEntries::Add(
        {"HowToPlay", SettingsOrder::HowToPlay, [] { return Text(S::HowToPlay); }, std::move(showHowToPlay)});
}

} // namespace Tovaro::Settings
