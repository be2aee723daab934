// The offer campaigns: addresses players may be sent to, what a device is offered, and the "offerwall_ID"
// ledger rule that books the server's points once, never a postback campaign on the game's word.
#include "server/adnet/OfferCampaigns.h"
#include "server/country/DeviceCountries.h"
#include "tests/server/adnet/AdnetStore.h"

using namespace Server;

namespace {

class OfferCampaignsTest : public AdnetTest::AdnetStore {
protected:
    // Returns the id the campaign was stored under, which differs from the one passed in when that
    // is 0.
    int64_t Add(OfferCampaigns::Campaign c) {
        auto added = Write([&](SqlConnection& conn) { return OfferCampaigns::Add(conn, c); });
        EXPECT_EQ(added.error, "");
        return added.id;
    }
    // Builds an active campaign that passes the checks, so a case can spoil one field at a time.
    // An empty country means it is offered everywhere.
    static OfferCampaigns::Campaign Campaign(int64_t id, int64_t points, bool postback,
                                             std::string country = "") {
        return {id,
                "Offer " + std::to_string(id),
                "Do it",
                "https://img.example/o.png",
                "https://ads.example/o",
                points,
                postback,
                std::move(country),
                true};
    }
    // Keeps the order of the list, so the comparisons check the order as well as the choice.
    std::vector<int64_t> Listed(const std::string& device) {
        std::vector<int64_t> ids;
        for (auto& c :
             store->Read([&](SqlConnection& conn) { return OfferCampaigns::ListedFor(conn, device); }))
            ids.push_back(c.id);
        return ids;
    }
};

TEST(OfferAddressTest, OnlyHttpsOrLoopbackHttpAddressesAreGivenToPlayers) {
    const std::pair<const char*, bool> cases[] = {
        {"https://ads.example/offer?id=1", true},
        {"http://127.0.0.1:8765/img/1.png", true},
        {"http://localhost/x", true},
        {"http://[::1]:80/x", true},
        {"http://ads.example/offer", false},
        {"http://127.0.0.1.evil.example/x", false},
        {"http://localhost@evil.example/x", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://ads.example/a b", false},
        {"", false},
    };
    // CheckAddress returns an error text, so an empty one means the address is allowed.
    for (auto [url, allowed] : cases)
        EXPECT_EQ(OfferCampaigns::CheckAddress("the link", url).empty(), allowed) << url;
}

TEST_F(OfferCampaignsTest, AddRefusesBadCampaignsAndRepeatedIds) {
    Add(Campaign(4, 30, false));
    // Starts from a valid campaign and applies one change, so each refusal has a single cause. Id
    // 0 asks for a free id; the last change takes 4, which is in use.
    auto bad = [](auto change) {
        auto c = Campaign(0, 30, false);
        change(c);
        return c;
    };
    for (const auto& c : {bad([](auto& c) { c.title = ""; }), bad([](auto& c) { c.points = 0; }),
                          bad([](auto& c) { c.link = "http://ads.example/"; }),
                          bad([](auto& c) { c.pathImg = "ftp://img/"; }),
                          bad([](auto& c) { c.country = "brazil"; }), bad([](auto& c) { c.id = 4; })})
        EXPECT_NE(Write([&](SqlConnection& conn) { return OfferCampaigns::Add(conn, c); }).error, "")
            << c.title;
    // The refused campaigns used up no ids, so the next one after 4 is 5.
    EXPECT_EQ(Add(Campaign(0, 5, false)), 5) << "the next free id";
}

TEST_F(OfferCampaignsTest, ADeviceIsOfferedActiveCampaignsOfItsCountryLessThoseCredited) {
    Add(Campaign(1, 30, false));
    Add(Campaign(2, 40, true));
    Add(Campaign(3, 50, false, "BR"));
    Add(Campaign(4, 60, false));
    Write([](SqlConnection& c) { OfferCampaigns::Disable(c, 4); });
    Write([](SqlConnection& c) { DeviceCountries::Record(c, {"dev-br", "BR", std::nullopt, 0}); });
    // No country was recorded for dev-pt, so the campaign limited to BR stays hidden from it.
    // Campaign 4 is disabled and hidden from both devices.
    EXPECT_EQ(Listed("dev-pt"), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(Listed("dev-br"), (std::vector<int64_t>{1, 2, 3}));
    // Crediting removes the campaign from this device's list, so it is not offered twice.
    ASSERT_TRUE(Gain("dev-br", "offerwall_1", 30).Success());
    EXPECT_EQ(Listed("dev-br"), (std::vector<int64_t>{2, 3}));
}

struct GainCase {
    const char* name;
    std::string device, type;
    // What the caller asks for, which the server must ignore in favour of the campaign's own
    // points.
    int64_t requested;
    std::string source;
    bool success;
    int64_t booked;
};

TEST_F(OfferCampaignsTest, AnOfferEntryBooksTheServersPointsOnceOnlyForAListedCampaignOfItsKind) {
    Add(Campaign(42, 30, false));
    Add(Campaign(43, 40, true));
    Add(Campaign(44, 50, false, "BR"));
    Add(Campaign(45, 60, false));
    Write([](SqlConnection& c) { OfferCampaigns::Disable(c, 45); });
    // The rows share one store and run in order: the second is a repeat only because the first has
    // booked. A repeat succeeds with 0 booked, while a refusal fails. That is why offerwall_042
    // must fail: read as 42, it would pass as a repeat.
    const GainCase cases[] = {
        {"the server's points, not the request's", "d1", "offerwall_42", 5000, "app", true, 30},
        {"a repeat books nothing", "d1", "offerwall_42", 30, "app", true, 0},
        {"another device books its own", "d2", "offerwall_42", 30, "app", true, 30},
        {"a postback campaign from the game", "d1", "offerwall_43", 40, "app", false, 0},
        {"a postback campaign by postback", "d1", "offerwall_43", 0, "postback", true, 40},
        {"a campaign without postback by postback", "d3", "offerwall_42", 0, "postback", false, 0},
        {"a campaign of another country", "d1", "offerwall_44", 50, "app", false, 0},
        {"a disabled campaign", "d1", "offerwall_45", 60, "app", false, 0},
        {"an unknown campaign", "d1", "offerwall_99", 10, "app", false, 0},
        {"a non-canonical id", "d1", "offerwall_042", 30, "app", false, 0},
        {"no id", "d1", "offerwall_", 30, "app", false, 0},
        {"a separator in the id", "d1", "offerwall_4&2", 30, "app", false, 0},
    };
    for (const auto& c : cases) {
        auto result = Gain(c.device, c.type, c.requested, c.source);
        EXPECT_EQ(result.Success(), c.success) << c.name << ": " << result.error;
        EXPECT_EQ(result.booked, c.booked) << c.name;
    }
    // 30 from campaign 42 and 40 from the postback of 43; the other rows for d1 add nothing.
    EXPECT_EQ(Balance("d1"), 70);
    EXPECT_EQ(Balance("d3"), 0);
}

TEST_F(OfferCampaignsTest, AnOpeningIsRecordedOnlyForAListedCampaignWithoutPostback) {
    Add(Campaign(42, 30, false));
    Add(Campaign(43, 40, true));
    auto open = [&](int64_t id) {
        return Write([&](SqlConnection& c) { return OfferCampaigns::RecordOpening(c, "d1", id); });
    };
    EXPECT_TRUE(open(42));
    EXPECT_FALSE(open(43));
    EXPECT_FALSE(open(99));
    Gain("d1", "offerwall_42", 30);
    EXPECT_FALSE(open(42)) << "credited campaigns are no longer listed";
    // The opening recorded before the credit is kept, and the three refused ones were not counted.
    EXPECT_EQ(store->Read([](SqlConnection& c) { return OfferCampaigns::Openings(c, "d1", 42); }), 1);
}

} // namespace
