// The settings panel's own rows: language, sound, music and how to play.
#pragma once

#include <functional>

namespace Tovaro::Settings {

// Registers the four rows; showHowToPlay opens the tutorial pages. Switching the language saves the choice
// and loads the scene again, so every text is taken anew from the new language's file.
void AddOwnEntries(std::function<void()> showHowToPlay);

// The language after the current one among the loaded files, by name, round to the first.
void SwitchToNextLanguage();
// Flips a 1/0 preference that defaults to 1 and saves it.
void FlipSwitch(const char* key);
bool SwitchOn(const char* key);

} // namespace Tovaro::Settings
