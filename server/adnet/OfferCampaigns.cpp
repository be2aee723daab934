/*
 * Keeps the offer campaigns and decides which device may see and be credited for each. ForDevice
 * is the shared test: active, right country, not yet in the device's ledger. Both ListedFor
 * overloads use it, and RecordOpening and LedgerRule go through the single-campaign one, so a
 * credit follows the same conditions as the list. Once a credit is in the ledger under the
 * campaign's key, the campaign drops out of all of these for that device.
 */
#include "server/adnet/OfferCampaigns.h"

#include "server/clock/Clock.h"
#include "server/country/DeviceCountries.h"
#include "server/store/SqlConnection.h"

#include <algorithm>
#include <cctype>

namespace Server::OfferCampaigns {

namespace {

constexpr const char* kColumns = "id, title, description, path_img, link, points, postback, country, active";

// The order follows kColumns and the members of Campaign; the two flags are stored as integers and
// become true for anything but 0.
Campaign Row(const SqlRow& r) {
    return {r.Int(0), r.Text(1),     r.Text(2), r.Text(3),    r.Text(4),
            r.Int(5), r.Int(6) != 0, r.Text(7), r.Int(8) != 0};
}

// The host of "scheme://host[:port]/...", lower-cased; empty when there is none.
std::string HostOf(const std::string& url, size_t schemeLength) {
    std::string rest = url.substr(schemeLength);
    size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos)
        return {}; // user info hides the real host from a reader
    std::string host;
    // An IPv6 address holds colons itself, so it is cut after the bracket: "[::1]:8080" gives
    // "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty, which
    // CheckAddress refuses.
    if (!authority.empty() && authority[0] == '[')
        host = authority.substr(0, authority.find(']') + 1);
    else
        host = authority.substr(0, authority.find(':'));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

// 127.x.y.z written as an address, not a name that merely begins with "127.".
bool IsLoopbackV4(const std::string& host) {
    if (!host.starts_with("127.") || std::count(host.begin(), host.end(), '.') != 3)
        return false;
    size_t digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0 || digits > 3)
                return false;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    // The last part has no dot after it, so its length is checked here.
    return digits > 0 && digits <= 3;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
}

// The device's country by the server's own lookup when it has one, else as the game reported it.
std::string CountryOf(SqlConnection& conn, const std::string& device) {
    auto country = DeviceCountries::Of(conn, device);
    // An unknown device has no country. The empty text equals no campaign's two-letter code, so
    // such a device sees only the campaigns open to every country.
    if (!country)
        return {};
    return country->lookupCountry.value_or(country->country);
}

bool Credited(SqlConnection& conn, const std::string& device, int64_t id) {
    // The key is the prefix and the plain decimal id, "offerwall_7" for campaign 7. It must stay
    // the same text as the entry type that is booked, or a credited campaign would be listed
    // again.
    return !conn.Query("SELECT 1 FROM ledger WHERE device_id = $1 AND once_key = $2",
                       {device, std::string(kTypePrefix) + std::to_string(id)})
                .empty();
}

bool ForDevice(SqlConnection& conn, const Campaign& c, const std::string& device) {
    // The tests on the campaign itself come first, so an inactive campaign costs no query and one
    // without a country skips the country lookup.
    return c.active && (c.country.empty() || c.country == CountryOf(conn, device)) &&
           !Credited(conn, device, c.id);
}

} // namespace

std::string CheckAddress(const std::string& what, const std::string& url) {
    // Taking each byte as unsigned keeps bytes above 127 from counting as negative and so as
    // control characters.
    if (url.size() > 2048 ||
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 127; }))
        return what + " must be an address without spaces or control characters";
    if (url.starts_with("https://") && !HostOf(url, 8).empty())
        return {};
    // The host is compared as a whole, so a name such as "localhost.example.com" does not pass as
    // this machine.
    if (url.starts_with("http://") && IsLoopback(HostOf(url, 7)))
        return {};
    return what + " must be an https address (http only to this machine): " + url;
}

Added Add(SqlConnection& conn, Campaign c) {
    if (c.title.empty() || c.title.size() > 120)
        return {0, "the title is 1 to 120 characters"};
    if (c.description.size() > 400)
        return {0, "the description is at most 400 characters"};
    if (c.points < 1 || c.points > 100000)
        return {0, "the points are 1 to 100000"};
    if (!c.country.empty() &&
        (c.country.size() != 2 || !std::all_of(c.country.begin(), c.country.end(), ::isupper)))
        return {0, "the country is a two-letter code such as BR"};
    // The link is checked before the image and the first error is returned; both are required,
    // since an empty address fails too.
    for (auto [what, url] : {std::pair{"the link", &c.link}, std::pair{"the image", &c.pathImg}})
        if (std::string error = CheckAddress(what, *url); !error.empty())
            return {0, error};
    // The next id is one above the highest stored, disabled campaigns included: 42 after 41, and 1
    // in an empty table.
    if (c.id == 0)
        c.id = conn.Query("SELECT COALESCE(MAX(id), 0) + 1 FROM offer_campaigns").at(0).Int(0);
    else if (c.id < 1 || c.id > INT32_MAX)
        return {0, "the id is 1 to " + std::to_string(INT32_MAX)};
    if (Find(conn, c.id))
        return {0, "campaign " + std::to_string(c.id) + " exists already"};
    conn.Exec(
        "INSERT INTO offer_campaigns (id, title, description, path_img, link, points, postback, country, "
        "active, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 1, $9)",
        {c.id, c.title, c.description, c.pathImg, c.link, c.points, int64_t{c.postback}, c.country,
         Clock::NowMs()});
    return {c.id, {}};
}

std::vector<Campaign> All(SqlConnection& conn) {
    std::vector<Campaign> out;
    for (const SqlRow& r :
         conn.Query(std::string("SELECT ") + kColumns + " FROM offer_campaigns ORDER BY id"))
        out.push_back(Row(r));
    return out;
}

std::optional<Campaign> Find(SqlConnection& conn, int64_t id) {
    SqlRows rows =
        conn.Query(std::string("SELECT ") + kColumns + " FROM offer_campaigns WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    return Row(rows[0]);
}

bool Disable(SqlConnection& conn, int64_t id) {
    if (!Find(conn, id))
        return false;
    // The row stays, so Find and All still return the campaign, while ListedFor and LedgerRule
    // stop offering it.
    conn.Exec("UPDATE offer_campaigns SET active = 0 WHERE id = $1", {id});
    return true;
}

std::vector<Campaign> ListedFor(SqlConnection& conn, const std::string& device) {
    std::vector<Campaign> out;
    for (Campaign& c : All(conn))
        if (ForDevice(conn, c, device))
            out.push_back(std::move(c));
    return out;
}

std::optional<Campaign> ListedFor(SqlConnection& conn, const std::string& device, int64_t id) {
    auto c = Find(conn, id);
    if (!c || !ForDevice(conn, *c, device))
        return std::nullopt;
    return c;
}

bool RecordOpening(SqlConnection& conn, const std::string& device, int64_t id) {
    auto c = ListedFor(conn, device, id);
    if (!c || c->postback)
        return false;
    // Each opening adds its own row, so Openings counts repeats by the same device.
    conn.Exec("INSERT INTO offer_openings (device_id, campaign_id, created_at) VALUES ($1, $2, $3)",
              {device, id, Clock::NowMs()});
    return true;
}

int64_t Openings(SqlConnection& conn, const std::string& device, int64_t id) {
    return conn
        .Query("SELECT COUNT(*) FROM offer_openings WHERE device_id = $1 AND campaign_id = $2", {device, id})
        .at(0)
        .Int(0);
}

RecordDecision LedgerRule(SqlConnection& conn, const std::string& device, const std::string& suffix,
                          const std::string& source) {
    // A leading zero is refused because "007" would read as campaign 7 while its entry type
    // differs from the "offerwall_7" that Credited looks for. Nine digits at most also keep
    // std::stoll within range.
    const bool digits =
        !suffix.empty() && suffix.size() <= 9 && suffix[0] != '0' &&
        std::all_of(suffix.begin(), suffix.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits)
        return {false, 0, "'" + std::string(kTypePrefix) + suffix + "' names no campaign"};
    const int64_t id = std::stoll(suffix);
    // This one lookup covers unknown, disabled, other-country and already credited campaigns,
    // which therefore share one refusal.
    auto c = ListedFor(conn, device, id);
    if (!c)
        return {false, 0, "campaign " + suffix + " is not offered to this device"};
    if (source == "app" && c->postback)
        return {false, 0, "campaign " + suffix + " is credited only by the advertiser's postback"};
    if (source == "postback" && !c->postback)
        return {false, 0, "campaign " + suffix + " has no postback"};
    if (source != "app" && source != "postback")
        return {false, 0, "campaign credits come from the game or a postback"};
    // The points come from the stored campaign, not from whoever asked for the entry.
    return {true, c->points, {}};
}

} // namespace Server::OfferCampaigns
