// The ad network stand-in's rules: each unit answers ad requests with fill, failure and load delay by its
// settings, drawn from a seeded sequence so that a run replays; it records the adverts it served, their
// impressions, clicks and completed rewarded views, and reports them per unit and format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

namespace AdNetwork {

inline constexpr const char* kFormats[] = {"banner", "interstitial", "rewarded", "appopen"};
bool IsFormat(const std::string& format);

struct Unit {
    std::string unit, format;
    int64_t fillPermille = 1000, failPermille = 0, delayMs = 300, seed = 1, draws = 0;
};

struct UnitChange {
    std::optional<int64_t> fillPermille, failPermille, delayMs, seed;
    std::optional<std::string> format;
};

enum class Outcome { Fill, NoFill, Fail };

struct Answer {
    Outcome outcome = Outcome::NoFill;
    std::string adId; // only for Fill
    std::string format;
    int64_t delayMs = 0;
};

// A unit seen for the first time is created with full fill and no failures for the format it asks.
Answer Request(SqlConnection& conn, const std::string& unit, const std::string& format,
               const std::string& device);
// Units in name order.
std::vector<Unit> Units(SqlConnection& conn);
// Empty text on success; else why nothing changed. Setting anything restarts the unit's draws.
std::string Set(SqlConnection& conn, const std::string& unit, const UnitChange& change);

// Each advert counts one impression and clicks only after it; empty text when recorded, else the refusal.
std::string Impression(SqlConnection& conn, const std::string& adId);
std::string Click(SqlConnection& conn, const std::string& adId);

struct Served {
    std::string adId, unit, format, device;
    bool shown = false;
    std::optional<int64_t> completedAtMs;
};
std::optional<Served> Ad(SqlConnection& conn, const std::string& adId);
// Marks a shown rewarded advert watched to the end; false when it is not one or was already marked.
bool Complete(SqlConnection& conn, const std::string& adId);

struct ReportRow {
    std::string unit, format;
    int64_t requests = 0, fills = 0, failures = 0, impressions = 0, clicks = 0, completions = 0, rewards = 0;
};
std::vector<ReportRow> Report(SqlConnection& conn, int64_t sinceMs);

} // namespace AdNetwork

} // namespace Server
