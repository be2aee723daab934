// `tovaro ctl server tournaments|challenges|events ...` on the server's database.
#include "tools/ctl/EventCommands.h"

#include "server/clock/Clock.h"
#include "server/events/Challenges.h"
#include "server/events/EventCalendar.h"
#include "server/events/EventDays.h"
#include "server/events/TournamentStandings.h"
#include "server/events/Tournaments.h"
#include "server/store/Store.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Ctl {

namespace {

using nlohmann::json;
using Server::Clock;
using Server::SqlConnection;
namespace Calendar = Server::EventCalendar;

// Builds the three event command groups on the `server` command, each with create or change
// commands beside listing ones. A callback turns dates and times into numbers and checks the terms
// before it opens the store, does its work inside one Read or Write, and then prints the outcome
// as JSON and as tab-separated or plain text. Values needed after a Write are carried out through
// captured variables. Unknown ids and refused input are thrown as std::runtime_error, so nothing
// is printed as a result in those cases.
int64_t TimeOf(const std::string& option, const std::string& text) {
    auto ms = Clock::ParseTime(text);
    if (!ms)
        throw std::runtime_error(option + " '" + text +
                                 "' is not a time written 2026-03-01T12:00:00Z or milliseconds");
    return *ms;
}

// Gives the day number that the event tables use; Calendar::FormatDate turns it back into text.
// The message can name --date outright because each caller reads its text from that option.
int64_t DateOf(const std::string& text) {
    auto day = Calendar::ParseDate(text);
    if (!day)
        throw std::runtime_error("--date '" + text + "' is not a date written YYYY-MM-DD");
    return *day;
}

// Times go out as formatted text, not milliseconds. "closes" is the planned end of subscriptions
// and "closed" a separate flag, so a reader has to look at both.
json TournamentJson(const Server::TournamentInfo& t) {
    return json{{"id", t.id},
                {"name", t.terms.name},
                {"group_size", t.terms.groupSize},
                {"opens", Clock::FormatTime(t.terms.opensAtMs)},
                {"closes", Clock::FormatTime(t.terms.closesAtMs)},
                {"plays_until", Clock::FormatTime(t.terms.playsUntilMs)},
                {"closed", t.closed},
                {"groups", t.groups},
                {"members", t.members}};
}

// The id comes first because `groups`, `standings` and `close` take it as their argument. The last
// column appears only for a closed tournament, so the number of tabs varies. Each line ends in a
// newline, which lets `list` simply join them.
std::string TournamentLine(const Server::TournamentInfo& t) {
    return std::to_string(t.id) + "\t" + t.terms.name + "\tgroups of " + std::to_string(t.terms.groupSize) +
           "\tsubscriptions " + Clock::FormatTime(t.terms.opensAtMs) + " to " +
           Clock::FormatTime(t.terms.closesAtMs) + "\tplay until " + Clock::FormatTime(t.terms.playsUntilMs) +
           "\t" + std::to_string(t.groups) + " groups, " + std::to_string(t.members) + " players" +
           (t.closed ? "\tclosed" : "") + "\n";
}

// Carries the description, which the text line leaves out. The day number is written as a date,
// the form in which --date takes it.
json ChallengeJson(const Server::ChallengeInfo& c) {
    return json{{"id", c.id},
                {"date", Calendar::FormatDate(c.terms.day)},
                {"title", c.terms.title},
                {"description", c.terms.description},
                {"points", c.terms.points},
                {"url", c.terms.url},
                {"removed", c.removed},
                {"served", c.served},
                {"answered", c.answered}};
}

// Ends with "served 5, answered 3" for a challenge with those counts, and gains a "removed" column
// only when it was withdrawn.
std::string ChallengeLine(const Server::ChallengeInfo& c) {
    return std::to_string(c.id) + "\t" + Calendar::FormatDate(c.terms.day) + "\t" +
           std::to_string(c.terms.points) + " points\t" + c.terms.title + "\t" + c.terms.url + "\tserved " +
           std::to_string(c.served) + ", answered " + std::to_string(c.answered) +
           (c.removed ? "\tremoved" : "") + "\n";
}

void AddTournamentCommands(CLI::App& server) {
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* group = server.add_subcommand("tournaments", "sponsored tournaments played in groups");
    group->require_subcommand(1);

    // Keeps the raw option texts together so that the callback holds them through one pointer.
    // Times stay text until the callback runs, where TimeOf can name the option that was wrong.
    struct CreateOptions {
        std::string name, opens, closes, playsUntil;
        int64_t groupSize = 0;
    };
    auto c = std::make_shared<CreateOptions>();
    CLI::App* create = group->add_subcommand("create", "a tournament with its windows and group size");
    AddCommon(create, *o);
    create->add_option("--name", c->name, "its name")->required();
    create->add_option("--group-size", c->groupSize, "players in a full group")->required();
    create->add_option("--opens", c->opens, "subscriptions open (2026-03-01T12:00:00Z or ms)")->required();
    create->add_option("--closes", c->closes, "subscriptions close")->required();
    create->add_option("--plays-until", c->playsUntil, "the end of the play window")->required();
    create->callback([o, c] {
        // A braced list is evaluated from left to right, so with several bad times the first one
        // is reported: --opens, then --closes, then --plays-until.
        Server::TournamentTerms terms{c->name, c->groupSize, TimeOf("--opens", c->opens),
                                      TimeOf("--closes", c->closes), TimeOf("--plays-until", c->playsUntil)};
        // An empty string means the terms are acceptable. Asking before OpenStore means that
        // refused terms never reach the database.
        if (std::string problem = Server::Tournaments::Problem(terms); !problem.empty())
            throw std::runtime_error("nothing created: " + problem);
        auto store = OpenStore(*o);
        // Declared outside the Write so that the record can be printed after it has finished.
        std::optional<Server::TournamentInfo> info;
        store->Write([&](SqlConnection& conn) {
            // Create returns the new id and Find reads the row back within the same Write, so what
            // gets printed is the stored tournament with its id, not the typed terms.
            info = Server::Tournaments::Find(conn, Server::Tournaments::Create(conn, terms, Clock::NowMs()));
        });
        Print(*o, TournamentJson(*info), "created " + TournamentLine(*info));
    });

    CLI::App* list = group->add_subcommand("list", "every tournament");
    AddCommon(list, *o);
    list->callback([o] {
        auto store = OpenStore(*o);
        auto all = store->Read([](SqlConnection& conn) { return Server::Tournaments::List(conn); });
        json j = json::array();
        std::string text;
        for (const auto& t : all) {
            j.push_back(TournamentJson(t));
            text += TournamentLine(t);
        }
        // Only the text form has a sentence for an empty list; the JSON form stays an empty array,
        // so a script can loop over it without a special case.
        Print(*o, j, all.empty() ? "no tournament\n" : text);
    });

    // Shared by `groups`, `standings` and `close`. One run takes exactly one subcommand of the
    // group, so a single number serves them all.
    auto id = std::make_shared<int64_t>(0);
    // 0 means that no --group was given; the check on the option refuses 0 and negative numbers,
    // so a user can't enter that value.
    auto only = std::make_shared<int64_t>(0);
    // Separates an unknown id, which is an error, from a tournament that has no groups yet, which
    // prints normally. Callers run it inside their Read, on the connection that the query then
    // uses.
    auto requireTournament = [](SqlConnection& conn, int64_t tournament) {
        if (!Server::Tournaments::Find(conn, tournament))
            throw std::runtime_error("no tournament " + std::to_string(tournament));
    };

    CLI::App* groups = group->add_subcommand("groups", "the groups of a tournament and their players");
    AddCommon(groups, *o);
    groups->add_option("ID", *id, "the tournament")->required();
    groups->callback([o, id, requireTournament] {
        auto store = OpenStore(*o);
        auto all = store->Read([&](SqlConnection& conn) {
            requireTournament(conn, *id);
            return Server::Tournaments::Groups(conn, *id);
        });
        json j = json::array();
        std::string text;
        // Both forms are built in one pass and hold the same facts: a full group 1 of 3 becomes
        // "group 1: 3 players, full", with its devices indented on the lines below.
        for (const auto& g : all) {
            j.push_back(
                json{{"group", g.number}, {"members", g.members}, {"full", g.full}, {"devices", g.devices}});
            text += "group " + std::to_string(g.number) + ": " + std::to_string(g.members) + " players" +
                    (g.full ? ", full" : "") + "\n";
            for (const auto& device : g.devices)
                text += "  " + device + "\n";
        }
        Print(*o, j, all.empty() ? "no group yet\n" : text);
    });

    CLI::App* standings = group->add_subcommand(
        "standings",
        "the places of each group: levels the server booked in the play window, then the earliest");
    AddCommon(standings, *o);
    standings->add_option("ID", *id, "the tournament")->required();
    standings->add_option("--group", *only, "only this group")->check(CLI::PositiveNumber);
    standings->callback([o, id, only, requireTournament] {
        auto store = OpenStore(*o);
        auto all = store->Read([&](SqlConnection& conn) {
            requireTournament(conn, *id);
            // Without --group the 0 becomes nullopt, which asks for all groups; --group 2 passes 2
            // and limits the result to that one.
            return Server::TournamentStandings::Of(conn, *id,
                                                   *only > 0 ? std::optional<int64_t>(*only) : std::nullopt);
        });
        // An empty result means different things. With --group it says that this group doesn't
        // exist, which is an error; without it the tournament just has no groups yet, and the
        // ordinary empty output below covers that.
        if (*only > 0 && all.empty())
            throw std::runtime_error("tournament " + std::to_string(*id) + " has no group " +
                                     std::to_string(*only));
        json j = json::array();
        std::string text;
        for (const auto& g : all) {
            json places = json::array();
            text += "group " + std::to_string(g.group) + "\n";
            for (const auto& s : g.places) {
                // A player without a win has no time: the text shows "-", and the JSON has null
                // instead of the dash so that scripts needn't know the placeholder.
                const std::string last = s.lastWinMs ? Clock::FormatTime(*s.lastWinMs) : std::string("-");
                places.push_back(json{{"place", s.place},
                                      {"device", s.device},
                                      {"levels", s.levels},
                                      {"last_win", s.lastWinMs ? json(last) : json(nullptr)}});
                text += "  " + std::to_string(s.place) + "\t" + s.device + "\t" + std::to_string(s.levels) +
                        " levels\t" + last + "\n";
            }
            // Added after the inner loop because the JSON array copies `places` as it stands at
            // this point.
            j.push_back(json{{"group", g.group}, {"places", places}});
        }
        Print(*o, j, all.empty() ? "no group yet\n" : text);
    });

    CLI::App* close = group->add_subcommand("close", "ends a tournament's subscriptions now");
    AddCommon(close, *o);
    close->add_option("ID", *id, "the tournament")->required();
    close->callback([o, id] {
        auto store = OpenStore(*o);
        // Close reports whether it found the tournament. The answer is kept here so that the error
        // is raised after the Write has returned, not from inside it.
        bool found = false;
        store->Write([&](SqlConnection& conn) { found = Server::Tournaments::Close(conn, *id); });
        if (!found)
            throw std::runtime_error("no tournament " + std::to_string(*id));
        // Built from the id alone; the row isn't read back as `create` does.
        Print(*o, json{{"id", *id}, {"closed", true}}, "closed tournament " + std::to_string(*id) + "\n");
    });
}

void AddChallengeCommands(CLI::App& server) {
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* group = server.add_subcommand("challenges", "the daily challenges, one a date");
    group->require_subcommand(1);

    // Holds the typed options until the callback runs; points is already a number, while the date
    // remains text for DateOf.
    struct AddOptions {
        std::string date, title, description, url;
        int64_t points = 0;
    };
    auto a = std::make_shared<AddOptions>();
    CLI::App* add = group->add_subcommand("add", "the challenge of a date");
    AddCommon(add, *o);
    add->add_option("--date", a->date, "its date, YYYY-MM-DD in the server's event time zone")->required();
    add->add_option("--title", a->title, "its title")->required();
    add->add_option("--description", a->description, "what the player is asked to do")->required();
    add->add_option("--points", a->points, "what accepting it pays")->required();
    add->add_option("--url", a->url, "the https link it leads to")->required();
    add->callback([o, a] {
        // DateOf throws on a malformed date, so that is reported before Problem looks at the terms
        // as a whole.
        Server::ChallengeTerms terms{DateOf(a->date), a->title, a->description, a->points, a->url};
        if (std::string problem = Server::Challenges::Problem(terms); !problem.empty())
            throw std::runtime_error("nothing added: " + problem);
        auto store = OpenStore(*o);
        std::optional<Server::ChallengeInfo> info;
        // Add can still refuse terms that passed Problem, and does so with std::invalid_argument.
        // It is rethrown with the same "nothing added: " prefix, so both refusals read alike.
        // Other exceptions pass through unchanged.
        try {
            store->Write([&](SqlConnection& conn) {
                // As with tournaments, the row is read back by its new id inside the same Write,
                // so the output shows what was stored.
                info = Server::Challenges::Find(conn, Server::Challenges::Add(conn, terms, Clock::NowMs()));
            });
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(std::string("nothing added: ") + e.what());
        }
        Print(*o, ChallengeJson(*info), "added " + ChallengeLine(*info));
    });

    CLI::App* list = group->add_subcommand("list", "every challenge, removed ones too");
    AddCommon(list, *o);
    list->callback([o] {
        auto store = OpenStore(*o);
        auto all = store->Read([](SqlConnection& conn) { return Server::Challenges::List(conn); });
        json j = json::array();
        std::string text;
        // Removed challenges are listed as well, so the "removed" mark is what tells them from the
        // live ones.
        for (const auto& c : all) {
            j.push_back(ChallengeJson(c));
            text += ChallengeLine(c);
        }
        Print(*o, j, all.empty() ? "no challenge\n" : text);
    });

    // Bound by both `answers` and `remove`, of which one run can use just one.
    auto id = std::make_shared<int64_t>(0);
    CLI::App* answers = group->add_subcommand("answers", "the answers a challenge got");
    AddCommon(answers, *o);
    answers->add_option("ID", *id, "the challenge")->required();
    answers->callback([o, id] {
        auto store = OpenStore(*o);
        auto all = store->Read([&](SqlConnection& conn) {
            // Without this test a mistyped id would look like a challenge that nobody has answered
            // yet.
            if (!Server::Challenges::Find(conn, *id))
                throw std::runtime_error("no challenge " + std::to_string(*id));
            return Server::Challenges::Answers(conn, *id);
        });
        json j = json::array();
        std::string text;
        for (const auto& answer : all) {
            // The points are those recorded with the answer, not read from the challenge's current
            // terms.
            j.push_back(json{{"device", answer.device},
                             {"accepted", answer.accepted},
                             {"points", answer.points},
                             {"answered_at", Clock::FormatTime(answer.answeredAtMs)}});
            text += answer.device + "\t" + (answer.accepted ? "accepted" : "declined") + "\t" +
                    std::to_string(answer.points) + " points\t" + Clock::FormatTime(answer.answeredAtMs) +
                    "\n";
        }
        Print(*o, j, all.empty() ? "no answer yet\n" : text);
    });

    CLI::App* remove =
        group->add_subcommand("remove", "withdraws a challenge; answers given keep their points");
    AddCommon(remove, *o);
    remove->add_option("ID", *id, "the challenge")->required();
    remove->callback([o, id] {
        auto store = OpenStore(*o);
        bool found = false;
        store->Write([&](SqlConnection& conn) { found = Server::Challenges::Remove(conn, *id); });
        // Reported as an error so that a mistyped id doesn't pass for a successful removal.
        if (!found)
            throw std::runtime_error("no challenge " + std::to_string(*id) + " to remove");
        Print(*o, json{{"id", *id}, {"removed", true}}, "removed challenge " + std::to_string(*id) + "\n");
    });
}

// Only dates with an event are stored and listed; a date without an entry counts as Classic, which
// is why `clear` can announce Classic simply by dropping the entry.
void AddEventDayCommands(CLI::App& server) {
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* group =
        server.add_subcommand("events", "the seasonal event of each date (Classic without one)");
    group->require_subcommand(1);

    // Used by `set` and `clear` alike; the event name below belongs to `set` only.
    auto date = std::make_shared<std::string>();
    auto event = std::make_shared<std::string>();
    CLI::App* set = group->add_subcommand("set", "the event of a date");
    AddCommon(set, *o);
    set->add_option("--date", *date, "the date, YYYY-MM-DD in the server's event time zone")->required();
    set->add_option("--event", *event, "Classic or Halloween")->required();
    set->callback([o, date, event] {
        const int64_t day = DateOf(*date);
        // EventDays decides which names count; the two in the message and the help are written out
        // by hand, so a new event has to be added in both places. Like the date, the name is
        // checked before the store is opened.
        if (!Server::EventDays::IsEvent(*event))
            throw std::runtime_error("--event '" + *event + "' is no event: Classic or Halloween");
        auto store = OpenStore(*o);
        store->Write([&](SqlConnection& conn) {
            Server::EventDays::Set(conn, {day, *event}, Clock::NowMs());
        });
        // Prints the parsed day formatted again rather than the typed text, so the output shows
        // which date was really set.
        Print(*o, json{{"date", Calendar::FormatDate(day)}, {"event", *event}},
              Calendar::FormatDate(day) + ": " + *event + "\n");
    });

    CLI::App* list = group->add_subcommand("list", "the dates with an event");
    AddCommon(list, *o);
    list->callback([o] {
        auto store = OpenStore(*o);
        auto all = store->Read([](SqlConnection& conn) { return Server::EventDays::List(conn); });
        json j = json::array();
        std::string text;
        for (const auto& e : all) {
            j.push_back(json{{"date", Calendar::FormatDate(e.day)}, {"event", e.event}});
            text += Calendar::FormatDate(e.day) + ": " + e.event + "\n";
        }
        Print(*o, j, all.empty() ? "no event day set\n" : text);
    });

    CLI::App* clear = group->add_subcommand("clear", "a date back to Classic");
    AddCommon(clear, *o);
    clear->add_option("--date", *date, "the date, YYYY-MM-DD")->required();
    clear->callback([o, date] {
        const int64_t day = DateOf(*date);
        auto store = OpenStore(*o);
        bool found = false;
        store->Write([&](SqlConnection& conn) { found = Server::EventDays::Clear(conn, day); });
        // Clearing a date that has no entry is an error, even though the date is Classic either
        // way; this brings a mistyped date to light.
        if (!found)
            throw std::runtime_error("no event set for " + Calendar::FormatDate(day));
        Print(*o, json{{"date", Calendar::FormatDate(day)}, {"cleared", true}},
              Calendar::FormatDate(day) + ": Classic\n");
    });
}

} // namespace

// The one function here with external linkage, the rest being in the unnamed namespace. It expects
// the `server` command, not the root. The three calls share no options or state, so a further
// group can be added beside them without touching the others.
void AddServerEventCommands(CLI::App& server) {
    AddTournamentCommands(server);
    AddChallengeCommands(server);
    AddEventDayCommands(server);
}

} // namespace Ctl
