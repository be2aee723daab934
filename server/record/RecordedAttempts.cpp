#include "server/record/RecordedAttempts.h"

#include "kit/core/Continuation.h"
#include "kit/core/Rules.h"

#include <optional>

namespace Server::RecordedAttempts {

namespace {

// Touches in these states act on the board.
bool OnBoard(const std::string& state) {
    return state == "Playing" || state == "Tutorial";
}

// A touch in one of these states means the level was left: the next board touch starts a new attempt.
// Pause, PreFailed, PreWinAnimations and the camera moves stay inside the attempt.
bool LeavesLevel(const std::string& state) {
    return state == "main" || state == "Map" || state == "Win" || state == "GameOver" || state == "Restart" ||
           state == "PrepareGame" || state == "RegenLevel";
}

bool Failed(Kit::GameOutcome outcome) {
    return outcome == Kit::GameOutcome::Failed || outcome == Kit::GameOutcome::BombFailed;
}

} // namespace

std::vector<Attempt> Split(std::span<const Touch> touches) {
    std::vector<Attempt> attempts;
    std::optional<Attempt> open;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const std::string& state = touches[i].state;
        if (LeavesLevel(state)) {
            if (open)
                attempts.push_back(*open);
            open.reset();
            continue;
        }
        if (!open) {
            if (!OnBoard(state))
                continue; // a pause menu or an offer seen before any board touch belongs to no attempt
            open = Attempt{i, 0};
        }
        open->count = i + 1 - open->first;
    }
    if (open)
        attempts.push_back(*open);
    return attempts;
}

Replay Play(const Kit::LevelData& level, std::uint64_t seed, std::span<const Touch> touches,
            const Kit::BoardLayout& layout) {
    Kit::Game game(level, seed);
    const Kit::Continuation offer;
    Replay r;
    std::optional<Kit::Move> taught;
    bool tutorial = true;
    for (const Touch& t : touches) {
        if (!OnBoard(t.state))
            continue;
        if (game.outcome == Kit::GameOutcome::Won || game.outcome == Kit::GameOutcome::NoMoves) {
            ++r.afterEnd;
            continue;
        }
        if (Failed(game.outcome)) {
            game.ContinueAfterFail(game.outcome, offer);
            ++r.continued;
        }
        const Kit::FieldData& board = game.GetField();
        const Kit::Cell a = layout.CellAt(game.currentSublevelIndex, board.maxRows, board.maxCols, t.start);
        if (a == Kit::kNoCell || !game.field.board.ItemAt(a).present) {
            ++r.offBoard;
            continue;
        }
        if (t.state == "Tutorial" && tutorial) {
            if (!taught)
                taught = Kit::Rules::FindPossibleMove(game.field.board);
            // The tutorial lets only its two candies be pressed; a swipe from one of them ends it.
            if (taught && a != taught->a && a != taught->b) {
                ++r.refused;
                continue;
            }
        }
        const auto step = layout.SwipeOf({t.end.x - t.start.x, t.end.y - t.start.y});
        if (!step) {
            ++r.taps;
            continue;
        }
        tutorial = false;
        const Kit::Cell b = Kit::BoardLayout::Neighbour(a, *step);
        const bool inside = b != Kit::kNoCell && game.field.board.Inside(Kit::RowOf(b), Kit::ColOf(b)) &&
                            game.field.board.ItemAt(b).present;
        if (inside && game.PlayMove({a, b}))
            ++r.moves;
        else
            ++r.refused;
    }
    if (game.outcome == Kit::GameOutcome::Won)
        game.PreWinBonus(nullptr);
    r.score = game.Score;
    r.outcome = game.outcome;
    return r;
}

std::string ResultName(Kit::GameOutcome outcome) {
    switch (outcome) {
    case Kit::GameOutcome::Won:
        return "won";
    case Kit::GameOutcome::Failed:
        return "failed";
    case Kit::GameOutcome::BombFailed:
        return "bomb failed";
    case Kit::GameOutcome::NoMoves:
        return "no moves";
    case Kit::GameOutcome::Playing:
        break;
    }
    return "unfinished";
}

} // namespace Server::RecordedAttempts
