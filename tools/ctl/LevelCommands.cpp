// `tovaro ctl level eval|validate|show`: level designers' tools over the board kit core and data/Levels/.
#include "kit/core/LevelEvaluator.h"
#include "kit/core/LoadingManager.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Offers bots, validation and a text view for board levels, as three subcommands that each fill an
// options struct and then call RunEval, RunValidate or RunShow. Each of these returns an exit
// code, which Check turns into an exception when it is not zero. The data folder is the one given,
// else the data folder under TOVARO_ROOT, else "data" relative to the working folder. Evaluation
// is the only threaded path: worker threads claim levels from a shared counter, write to separate
// result slots and report to one shared progress bar. Results go to standard output; progress goes
// to standard error.
fs::path DataRoot(const std::string& given) {
    if (!given.empty())
        return given;
    if (const char* root = std::getenv("TOVARO_ROOT"))
        return fs::path(root) / "data";
    return "data";
}

// "1-60", "5", "1-10,41-60"
bool ParseLevels(const std::string& text, std::vector<int>& out, std::string& error) {
    std::size_t at = 0;
    // The comparison includes the end of the text so that an empty text, or the empty part after a
    // trailing comma, still reaches the pattern and is refused. For "1-10," the comma is at 4, at
    // becomes 5, which equals the size, and the part "" fails to match.
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        std::smatch m;
        // At most four digits are accepted per number, so std::stoi below cannot overflow; the
        // largest level that can be named is 9999.
        static const std::regex range(R"(^\s*(\d{1,4})\s*(?:-\s*(\d{1,4}))?\s*$)");
        if (!std::regex_match(part, m, range)) {
            error = "'" + part + "' is not a level number or range like 1-60";
            return false;
        }
        const int from = std::stoi(m[1]);
        // A single number is a range of one: "5" gives from 5 and to 5.
        const int to = m[2].matched ? std::stoi(m[2]) : from;
        // "0" and "10-5" both match the pattern and are refused here.
        if (from < 1 || to < from) {
            error = "'" + part + "' is not a rising range of levels from 1";
            return false;
        }
        // Numbers are appended in the order written and repeats are kept, so "5,1-2,5" gives 5, 1,
        // 2, 5 and evaluates level 5 twice. After a later part fails, out still holds the earlier
        // parts, so a caller must not use it when the result is false.
        for (int n = from; n <= to; ++n)
            out.push_back(n);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

// The initial values double as the command's defaults, since the options are bound straight to
// these fields. The fields candidates and rollouts are passed on only through the Monte Carlo
// settings.
struct EvalOptions {
    std::string levels = "1-60";
    int games = 100;
    std::string bot = "greedy";
    std::uint64_t seed = 1;
    bool json = false;
    int jobs = 1;
    std::string data;
    int candidates = 5;
    int rollouts = 6;
};

// Counts finished games for all worker threads at once. The counter is atomic, so a game is
// counted without taking the lock; the mutex only keeps two threads from mixing their output while
// drawing.
class ProgressBar {
public:
    // Draws only when standard error is a terminal, so redirected logs do not fill with carriage
    // returns.
    explicit ProgressBar(long total) : total(total), enabled(isatty(STDERR_FILENO) == 1) {}
    void Advance() {
        const long done = ++count;
        if (!enabled)
            return;
        const int width = 40;
        // Integer division gives the number of full cells. With 6000 games, 149 done gives 40 *
        // 149 / 6000 = 0 cells and 150 done gives 1. A total of zero is replaced by 1 to avoid
        // dividing by zero.
        const int filled = static_cast<int>(width * done / (total > 0 ? total : 1));
        // Skips games that would not change the picture, which keeps most calls away from the
        // lock. The last game is let through in any case, because it also ends the line.
        if (filled == lastFilled && done != total)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        lastFilled = filled;
        // The carriage return moves back to the start of the line, so each drawing covers the one
        // before. The temporary strings live until the call ends, which keeps their c_str()
        // pointers valid.
        std::fprintf(stderr, "\r[%s%s] %ld/%ld games",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), '.').c_str(), done, total);
        if (done == total)
            std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

private:
    long total;
    bool enabled;
    std::atomic<long> count{0};
    std::atomic<int> lastFilled{-1};
    std::mutex mutex;
};

// Returns 2 for bad arguments, 1 when a level does not load and 0 once results are printed. No
// game is played until all the requested levels have loaded.
int RunEval(const EvalOptions& o) {
    std::vector<int> numbers;
    std::string error;
    if (!ParseLevels(o.levels, numbers, error)) {
        std::cerr << "tovaro ctl level eval: --levels: " << error << '\n';
        return 2;
    }
    if (o.bot != "greedy" && o.bot != "mc") {
        std::cerr << "tovaro ctl level eval: --bot must be greedy or mc, not '" << o.bot << "'\n";
        return 2;
    }
    const fs::path root = DataRoot(o.data);
    std::vector<Kit::LevelData> levels;
    bool failed = false;
    for (int n : numbers) {
        Kit::LevelLoad load = Kit::LoadingManager::LoadForPlay(n, root);
        for (const auto& e : load.errors)
            std::cerr << e.Text() << '\n';
        if (!load.ok()) {
            // Goes on after a bad level so that one run reports the errors of all of them; the
            // check after the loop then stops the command.
            failed = true;
            continue;
        }
        levels.push_back(std::move(*load.level));
    }
    if (failed)
        return 1;
    const Kit::BotKind bot = o.bot == "mc" ? Kit::BotKind::MonteCarlo : Kit::BotKind::Greedy;
    Kit::MonteCarloSettings mc;
    mc.candidates = o.candidates;
    mc.rollouts = o.rollouts;
    // Sized before the threads start, so that each worker writes only the element of the level it
    // claimed. No lock is needed, and the output keeps the order of --levels whichever level
    // finishes first.
    std::vector<Kit::LevelStats> stats(levels.size());
    ProgressBar bar(static_cast<long>(levels.size()) * o.games);
    // Levels are shared out to threads; each level's games run in order, so results do not depend on --jobs.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The post-increment hands each index to exactly one thread, and a thread leaves once its
        // index is past the last level.
        for (std::size_t i = next++; i < levels.size(); i = next++)
            stats[i] = Kit::LevelEvaluator::Evaluate(
                levels[i], bot, o.games, o.seed, [&](int) { bar.Advance(); }, mc);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: --jobs 4 starts three threads, and --jobs
    // 1 starts none.
    for (int t = 1; t < o.jobs; ++t)
        threads.emplace_back(work);
    work();
    // All workers must be finished before stats is read below, and before the locals they capture
    // by reference go away.
    for (auto& t : threads)
        t.join();

    if (o.json) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& s : stats)
            out.push_back({{"level", s.level},
                           {"games", s.games},
                           {"wins", s.wins},
                           {"passRate", s.PassRate()},
                           {"meanMoves", s.meanMoves},
                           {"meanScore", s.meanScore},
                           {"meanStars", s.meanStars}});
        std::cout
            << nlohmann::json{{"bot", o.bot}, {"seed", o.seed}, {"games", o.games}, {"levels", out}}.dump(2)
            << '\n';
        return 0;
    }
    // The table shows the pass rate as a percentage, while the JSON above carries PassRate() as it
    // is: 0.37 there is 37.0% here.
    std::printf("%-6s %6s %8s %10s %10s %6s\n", "level", "games", "pass", "moves", "score", "stars");
    for (const auto& s : stats)
        std::printf("%-6d %6d %7.1f%% %10.2f %10.1f %6.2f\n", s.level, s.games, 100.0 * s.PassRate(),
                    s.meanMoves, s.meanScore, s.meanStars);
    return 0;
}

// Takes the list by value because it fills it from the data folder when no file was named. With
// named files the data folder is not used.
int RunValidate(std::vector<std::string> files, const std::string& data) {
    if (files.empty()) {
        const fs::path dir = DataRoot(data) / "Levels";
        std::error_code ec;
        // If the folder cannot be opened, ec is set and the iterator starts at its end, so the
        // loop is skipped and the check below reports the folder.
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json" &&
                entry.path().filename().string().rfind("Level_", 0) == 0)
                files.push_back(entry.path().string());
        if (ec) {
            std::cerr << dir.string() << ": " << ec.message() << '\n';
            return 1;
        }
        // All paths share one folder, so comparing lengths first puts the levels in number order:
        // Level_9.json comes before Level_10.json, which plain text order would reverse.
        std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
    }
    int bad = 0;
    for (const auto& file : files) {
        const Kit::LevelLoad load = Kit::LoadingManager::LoadFromFile(file);
        for (const auto& e : load.errors)
            std::cout << e.Text() << '\n';
        // Adds one for each file that failed, however many errors it printed.
        bad += !load.ok();
    }
    std::cout << files.size() - static_cast<std::size_t>(bad) << " of " << files.size()
              << " level files are valid\n";
    return bad == 0 ? 0 : 1;
}

int RunShow(int number, std::uint64_t seed, const std::string& data) {
    const Kit::LevelLoad load = Kit::LoadingManager::LoadForPlay(number, DataRoot(data));
    for (const auto& e : load.errors)
        std::cerr << e.Text() << '\n';
    if (!load.ok())
        return 1;
    const Kit::LevelData& level = *load.level;
    std::cout << "Level " << number << ": " << Kit::LimitTypeName(level.limitType) << " " << level.limit
              << ", colours " << level.colorLimit << ", stars " << level.star1 << "/" << level.star2 << "/"
              << level.star3 << (level.enableMarmalade ? ", marmalade" : "") << '\n';
    if (!level.description.empty())
        std::cout << level.description << '\n';
    // Building the game from the level and the seed provides the filled first board printed below.
    Kit::Game game(level, seed);
    for (std::size_t i = 0; i < level.fields.size(); ++i) {
        const Kit::FieldData& f = level.fields[i];
        std::cout << "\nBoard " << i + 1 << " (" << f.maxRows << "x" << f.maxCols
                  << (f.noRegenLevel ? ", no reshuffle" : "") << "), targets:";
        for (const auto& t : f.targets) {
            std::cout << ' ' << Kit::TargetKindName(t.type);
            // A collect target needs its count and colour, a blocks target is shown by name alone,
            // and the other kinds show a count.
            if (t.type == Kit::TargetKind::COLLECT)
                std::cout << ' ' << t.count << ' ' << Kit::ColorLetter(t.color);
            else if (t.type != Kit::TargetKind::BLOCKS)
                std::cout << ' ' << t.count;
        }
        std::cout << '\n';
        // Only the first board comes from the running game; later ones are printed from the level
        // data as they were designed.
        if (i == 0)
            std::cout << game.field.board.ToText(true) << '\n';
        else
            std::cout << f.board.ToText(true) << '\n';
    }
    return 0;
}

struct ShowOptions {
    int level = 1;
    std::uint64_t seed = 1;
    std::string data;
};

struct ValidateOptions {
    std::vector<std::string> files;
    std::string data;
};

// CLI::RuntimeError carries the exit code out of a callback, which has no return value of its own.
void Check(int code) {
    if (code != 0)
        throw CLI::RuntimeError(code);
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* level = root.add_subcommand("level", "Levels: evaluate with bots, validate files, show boards");
    level->require_subcommand(1);

    // The options bind references to the struct's fields, and parsing happens after this function
    // has returned. The callback's copy of the shared pointer keeps the struct alive until then; a
    // local struct would leave those references dangling.
    auto eval = std::make_shared<EvalOptions>();
    auto* e =
        level->add_subcommand("eval", "Play levels with a bot and print pass rate, moves, score and stars");
    e->add_option("--levels", eval->levels, "Levels, e.g. 1-60 or 1-10,41-60")->capture_default_str();
    e->add_option("--games", eval->games, "Games per level")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    e->add_option("--bot", eval->bot, "greedy or mc")->capture_default_str();
    e->add_option("--seed", eval->seed, "Seed of the first game")->capture_default_str();
    e->add_flag("--json", eval->json, "Print JSON instead of a table");
    e->add_option("--jobs", eval->jobs, "Levels evaluated at once")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    e->add_option("--candidates", eval->candidates, "mc: best greedy moves tried")->check(CLI::Range(1, 50));
    e->add_option("--rollouts", eval->rollouts, "mc: rollouts per candidate")->check(CLI::Range(1, 1000));
    e->add_option("--data", eval->data, "Data folder (default: $TOVARO_ROOT/data or ./data)");
    e->callback([eval] { Check(RunEval(*eval)); });

    auto validate = std::make_shared<ValidateOptions>();
    auto* v =
        level->add_subcommand("validate", "Check level files; with no file, every data/Levels/Level_*.json");
    v->add_option("files", validate->files, "Level files");
    v->add_option("--data", validate->data, "Data folder");
    v->callback([validate] { Check(RunValidate(validate->files, validate->data)); });

    auto show = std::make_shared<ShowOptions>();
    auto* s = level->add_subcommand("show", "Print a level's boards as text (the first filled under --seed)");
    s->add_option("level", show->level, "Level number")->required()->check(CLI::Range(1, 100000));
    s->add_option("--seed", show->seed, "Seed of the filled board")->capture_default_str();
    s->add_option("--data", show->data, "Data folder");
    s->callback([show] { Check(RunShow(show->level, show->seed, show->data)); });
});

} // namespace
