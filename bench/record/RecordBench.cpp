// One recorded 30-move attempt replayed as the win audit replays it: touches mapped to squares by the board
// layout, each swap played with its cascade on the core rules, from a new game of the level.
#include "kit/core/BoardLayout.h"
#include "kit/core/GreedyBot.h"
#include "kit/core/LoadingManager.h"
#include "server/record/RecordedAttempts.h"
#include "server/record/WinAudit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using Server::RecordedAttempts::Touch;

// A 9x9 level of five colours with blocks and a target out of reach: the attempt uses all 30 moves.
const char* kLevel =
    R"({"limitType": "MOVES", "limit": 30, "colorLimit": 5, "star1": 500, "star2": 3000, "star3": 6000,
  "fields": [{"maxRows": 9, "maxCols": 9, "grid": [". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .", ". . B1 . . . B1 . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . ."], "targets": [{"type": "COLLECT", "color": "r", "count": 400}, {"type": "BLOCKS"}]}]})";

constexpr std::uint64_t kSeed = 4242;

const Kit::LevelData& Level() {
    static const Kit::LevelData level = [] {
        auto load = Kit::LoadingManager::LoadFromText(kLevel, "bench");
        if (!load.ok())
            std::abort();
        load.level->levelNumber = 1;
        return *load.level;
    }();
    return level;
}

// The greedy bot's 30 swaps as a player's recorded swipes, between a map touch and a game-over touch.
const std::vector<Touch>& Recorded() {
    static const std::vector<Touch> touches = [] {
        std::vector<Touch> out{{{0, 3}, {0, 3}, "Map"}};
        Kit::Game game(Level(), kSeed);
        Kit::GreedyBot bot(kSeed);
        const Kit::BoardLayout layout;
        while (game.outcome == Kit::GameOutcome::Playing) {
            const auto move = bot.ChooseMove(game);
            if (!move || !game.PlayMove(*move))
                std::abort();
            out.push_back({layout.CellWorld(0, move->a), layout.CellWorld(0, move->b), "Playing"});
        }
        if (out.size() != 31)
            std::abort(); // the level must take all 30 moves
        out.push_back({{0, -6}, {0, -6}, "GameOver"});
        return out;
    }();
    return touches;
}

void BM_ReplayThirtyMoveAttempt(benchmark::State& state) {
    const auto& touches = Recorded();
    const std::span<const Touch> attempt(touches.data() + 1, 30);
    int moves = 0;
    for (auto _ : state) {
        const auto replay = Server::RecordedAttempts::Play(Level(), kSeed, attempt);
        moves = replay.moves;
        benchmark::DoNotOptimize(replay.score);
    }
    if (moves != 30)
        state.SkipWithError("the replay did not play all 30 moves");
    state.counters["moves"] = moves;
}
BENCHMARK(BM_ReplayThirtyMoveAttempt)->Unit(benchmark::kMillisecond);

// The whole audit of one credit on that record: split, replay under the one reported seed, verdict.
void BM_AuditOneCreditOfAThirtyMoveRecord(benchmark::State& state) {
    Server::WinAudit::Evidence evidence;
    evidence.recordUploaded = true;
    evidence.touches = Recorded();
    evidence.reports.push_back({.id = 1, .device = "bench", .level = 1, .seed = kSeed, .score = 0});
    evidence.credits.push_back({.level = 1, .points = 3});
    const auto levels = [](int64_t, std::string&) -> std::optional<Kit::LevelData> { return Level(); };
    for (auto _ : state) {
        auto audits = Server::WinAudit::Audit(evidence, levels);
        benchmark::DoNotOptimize(audits.data());
    }
}
BENCHMARK(BM_AuditOneCreditOfAThirtyMoveRecord)->Unit(benchmark::kMillisecond);

} // namespace
