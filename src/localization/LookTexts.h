// The texts of the map, the level screen and its panels, by id in the look-and-feel block of the language
// files, each with the English text the code shows when no language file has it.
#pragma once

#include "src/localization/LocalizedText.h"
#include "src/localization/PluralText.h"

namespace Tovaro::Localization {

struct LookText {
    int id;
    const char* english;
};

namespace LookTexts {

// Counted: singular|plural, {0} the count.
inline constexpr LookText Lives = LookText{240, "{0} life|{0} lives"};
inline constexpr LookText Gems = LookText{241, "{0} gem|{0} gems"};
inline constexpr LookText Moves = LookText{242, "{0} move|{0} moves"};
inline constexpr LookText Seconds = LookText{243, "{0} second|{0} seconds"};

inline constexpr LookText PointsBalance = LookText{244, "Zarle Points"};
// {0} the level to win, {1} the locked level.
inline constexpr LookText LockedLevel = LookText{245, "Win level {0} to open level {1}."};
inline constexpr LookText NotEnoughGems = LookText{246, "Not enough gems"};
inline constexpr LookText ErrorTitle = LookText{247, "Sorry"};
inline constexpr LookText LevelNotPlayable =
    LookText{248, "This level cannot be played right now. Please choose another one."};
inline constexpr LookText NoLives = LookText{249, "No lives left"};
// {0} the price as a count of gems.
inline constexpr LookText RefillFor = LookText{250, "Refill for {0}"};
inline constexpr LookText ContinueFor = LookText{251, "Continue for {0}"};
inline constexpr LookText Map = LookText{252, "Map"};
inline constexpr LookText Paused = LookText{253, "Paused"};
inline constexpr LookText Resume = LookText{254, "Resume"};
inline constexpr LookText QuitLevel = LookText{255, "Quit level"};
inline constexpr LookText LevelComplete = LookText{256, "Level complete!"};
inline constexpr LookText LevelFailed = LookText{257, "Level failed"};
inline constexpr LookText GiveUp = LookText{258, "Give up"};
inline constexpr LookText PlayAgain = LookText{259, "Play again"};

// Ids the screens share with the rest of the game.
inline constexpr LookText Level = LookText{0, "Level"};
inline constexpr LookText NextLifeIn = LookText{2, "Next life in"};
inline constexpr LookText Close = LookText{6, "Close"};
inline constexpr LookText Ok = LookText{8, "OK"};
inline constexpr LookText Play = LookText{9, "Play"};
inline constexpr LookText Unexpected = LookText{23, "Something went wrong. Please try again later."};

} // namespace LookTexts

inline std::string Text(LookText t) {
    return TextOr(t.id, t.english);
}
inline std::string Text(LookText t, std::initializer_list<Engine::FormatArg> args) {
    return TextOr(t.id, t.english, args);
}
inline std::string Count(LookText t, long long count) {
    return Plural(t.id, count, t.english);
}
inline std::string CountWord(LookText t, long long count) {
    return PluralWord(t.id, count, t.english);
}

} // namespace Tovaro::Localization
