// The texts of the settings panel, the map's settings button and the no-connection panel's countdown, by id
// in the game shell block of the language files.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::ShellTexts {

inline constexpr LookText Settings = LookText{220, "Settings"};
inline constexpr LookText Language = LookText{221, "Language"};
inline constexpr LookText Sound = LookText{222, "Sound"};
inline constexpr LookText Music = LookText{223, "Music"};
inline constexpr LookText On = LookText{224, "On"};
inline constexpr LookText Off = LookText{225, "Off"};
// {0} the version.
inline constexpr LookText Version = LookText{226, "Version {0}"};
// The name of the file's own language, as its speakers write it.
inline constexpr LookText LanguageName = LookText{227, "English"};
// {0} what the row sets, {1} its state: "Sound: On".
inline constexpr LookText Setting = LookText{228, "{0}: {1}"};
inline constexpr LookText HowToPlay = LookText{10, "How to play"};
// The line above the countdown, and what shows while the connection is tried again.
inline constexpr LookText ReconnectingIn = LookText{229, "Reconnecting in:"};
inline constexpr LookText Reconnecting = LookText{230, "Reconnecting..."};

} // namespace Tovaro::Localization::ShellTexts
