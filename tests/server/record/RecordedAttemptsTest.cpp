// Recorded touches cut into attempts by their states, and an attempt replayed on the core rules.
#include "server/record/RecordedAttempts.h"
#include "tests/server/record/RecordTouches.h"

#include "kit/core/Continuation.h"
#include "kit/core/Rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ServerTest;
namespace RA = Server::RecordedAttempts;

namespace {

// "Map Playing Playing Win" -> touches in those states.
std::vector<Touch> States(const std::string& states) {
    // The touches differ in their state alone: the positions are all zero, so a cut can come from
    // nothing but the state names. An empty text gives no touches, which is the first row of the
    // Split table.
    std::vector<Touch> out;
    std::istringstream in(states);
    for (std::string s; in >> s;)
        out.push_back({{0, 0}, {0, 0}, s});
    return out;
}

// Joins the attempts as first+count with one space between, so a whole split compares as one text.
// Attempts {1, 5} and {8, 1} give "1+5 8+1", and no attempts give "".
std::string Shown(const std::vector<RA::Attempt>& attempts) {
    std::string out;
    for (const auto& a : attempts)
        out += (out.empty() ? "" : " ") + std::to_string(a.first) + "+" + std::to_string(a.count);
    return out;
}

} // namespace

// Indexes count from 0 over all touches, with the closing state left out of the count. In "Map
// Playing Pause Playing PreFailed Playing GameOver Map Playing", touch 1 opens an attempt, Pause
// and PreFailed stay inside it, and GameOver at 6 ends it: 1+5. The last Playing stands at 8 and
// gives 8+1, though no closing state follows. A Pause ahead of the first swipe does not open an
// attempt, so "Map Pause Playing Map" gives 2+1.
TEST(RecordedAttempts, SplitCutsTheTouchesWhereThePlayerLeftTheLevel) {
    struct Row {
        const char* states;
        const char* attempts; // first+count of each attempt
    } rows[] = {
        {"", ""},
        {"main Map Map", ""},
        {"Map Playing Playing Win Map", "1+2"},
        {"Map Tutorial Playing Playing PreWinAnimations Win", "1+4"},
        {"Map Playing Pause Playing PreFailed Playing GameOver Map Playing", "1+5 8+1"},
        {"Playing Playing", "0+2"},
        {"Map Pause Playing Map", "2+1"},
        {"Map Playing Restart Playing GameOver", "1+1 3+1"},
        {"Playing PreFailed GameOver Playing Playing main", "0+2 3+2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Shown(RA::Split(States(r.states))), r.attempts) << r.states;
}

TEST(RecordedAttempts, ABotGameRecordedAsSwipesReplaysToTheSameScoreAndResult) {
    const Kit::LevelData level = SmallLevel();
    int wins = 0;
    // Play must get the seed the bot's game was made with, or the swipes would land on another
    // board.
    for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
        const BotGame bot = PlayBot(level, seed);
        const auto attempts = RA::Split(bot.touches);
        // PlayBot puts one Map touch before the swipes and one Win touch after them, so they form
        // a single attempt. The assert also guards attempts[0] below.
        ASSERT_EQ(attempts.size(), 1u) << "seed " << seed;
        // The span is a view into bot.touches, without the Map and Win touches. After a game of 10
        // swaps there are 12 touches and the attempt is 1+10.
        const RA::Replay r =
            RA::Play(level, seed, std::span(bot.touches).subspan(attempts[0].first, attempts[0].count));
        EXPECT_EQ(r.outcome, bot.outcome) << "seed " << seed;
        // On a win bot.score was read after PreWinBonus, so the replay has to add the same bonus
        // to agree.
        EXPECT_EQ(r.score, bot.score) << "seed " << seed;
        EXPECT_EQ(r.moves, static_cast<int>(attempts[0].count)) << "seed " << seed;
        EXPECT_EQ(r.refused + r.offBoard + r.taps, 0) << "seed " << seed;
        wins += r.outcome == Kit::GameOutcome::Won;
    }
    // Without at least one win among the seeds, the score after the pre-win bonus would never be
    // compared.
    EXPECT_GT(wins, 0) << "the level is meant to be won by the bot";
}

TEST(RecordedAttempts, TouchesThatAskForNoSwapAreCountedAndChangeNothing) {
    const Kit::LevelData level = SmallLevel();
    const Kit::BoardLayout layout;
    const Kit::WorldPoint centre = layout.CellWorld(0, Kit::CellOf(2, 2));
    const std::vector<Touch> touches = {
        {{-5, 5}, {-5, 5}, "Playing"},                                   // a button beside the board
        {centre, {centre.x + 0.2f, centre.y}, "Playing"},                // too short a drag: a tap
        {centre, {centre.x, centre.y + 0.2f}, "Pause"},                  // the pause menu
        {layout.CellWorld(0, Kit::CellOf(0, 0)), {-0.9f, 3}, "Playing"}, // up, off the board
    };
    // Four touches go in and the three counters add up to 3. The Pause touch is as short a drag as
    // the tap before it, so a taps count of 1 shows that its state kept it out.
    const RA::Replay r = RA::Play(level, 5, touches);
    EXPECT_EQ(r.moves, 0);
    EXPECT_EQ(r.offBoard, 1);
    EXPECT_EQ(r.taps, 1);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(r.outcome, Kit::GameOutcome::Playing);
    EXPECT_EQ(r.score, 0);
}

TEST(RecordedAttempts, DuringTheTutorialOnlyTheTaughtPairCanBePressed) {
    const Kit::LevelData level = SmallLevel();
    const Kit::Game fresh(level, 7);
    // The taught pair is what FindPossibleMove gives on the untouched board of seed 7. The replays
    // below use seed 7 too, so they start from that same board.
    const auto taught = Kit::Rules::FindPossibleMove(fresh.field.board);
    ASSERT_TRUE(taught);
    // Another allowed swap, away from the taught pair.
    Kit::Game probe(level, 7);
    std::optional<Kit::Move> other;
    Kit::GreedyBot bot(1);
    Kit::MoveList ranked;
    // RankMoves fills the list and returns how many entries to read, so the loop stops at n or at
    // the first fitting move.
    const int n = bot.RankMoves(probe, ranked);
    for (int i = 0; i < n && !other; ++i) {
        const Kit::Move m = ranked[static_cast<std::size_t>(i)].move;
        // All four comparisons are needed, as two swaps may share a square in either order. The
        // chosen swap touches neither square of the taught pair.
        if (m.a != taught->a && m.a != taught->b && m.b != taught->a && m.b != taught->b)
            other = m;
    }
    ASSERT_TRUE(other);
    const RA::Replay refused = RA::Play(level, 7, std::vector{SwipeTouch(*other, 0, "Tutorial")});
    EXPECT_EQ(refused.moves, 0);
    EXPECT_EQ(refused.refused, 1);
    // The taught swap changes the board, so the second swap may no longer be allowed there. The
    // test therefore asks for at least one move, not two.
    const RA::Replay played =
        RA::Play(level, 7, std::vector{SwipeTouch(*taught, 0, "Tutorial"), SwipeTouch(*other, 0, "Playing")});
    EXPECT_GE(played.moves, 1);
}

TEST(RecordedAttempts, AFailureFollowedByMoreSwipesTakesTheContinueOffer) {
    Kit::LevelData level = SmallLevel();
    // Two moves against a target of 80 candies: the game is meant to run out, and the assert on
    // the outcome below confirms that it does.
    level.limit = 2;
    const BotGame bot = PlayBot(level, 21);
    ASSERT_EQ(bot.outcome, Kit::GameOutcome::Failed);
    // Two more swipes from the same board after the offer: the replay goes on with five more moves.
    Kit::Game game(level, 21);
    // PlayBot seeds its bot with the game seed plus one, so 22 here repeats the two moves of the
    // failed game of seed 21.
    Kit::GreedyBot greedy(22);
    std::vector<Touch> touches;
    for (int i = 0; i < 4; ++i) {
        // This has to come before the bot chooses. Moves 1 and 2 use up the limit, the third pass
        // finds the game failed and continues it, and moves 3 and 4 are played from the added
        // ones.
        if (game.outcome == Kit::GameOutcome::Failed)
            game.ContinueAfterFail(game.outcome, Kit::Continuation{});
        const auto move = greedy.ChooseMove(game);
        ASSERT_TRUE(move);
        ASSERT_TRUE(game.PlayMove(*move));
        touches.push_back(SwipeTouch(*move));
    }
    // No touch marks the offer: all four are in the Playing state. The replay has to conclude from
    // the swipes after the failure that the player went on.
    const RA::Replay r = RA::Play(level, 21, touches);
    EXPECT_EQ(r.moves, 4);
    EXPECT_EQ(r.continued, 1);
    EXPECT_EQ(r.score, game.Score);
}
