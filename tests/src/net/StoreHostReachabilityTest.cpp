// The desktop reachability probe: store host parsing, a real connect on loopback, and the offline switch.
#include "src/net/StoreHostReachability.h"
#include "engine/web/WebRequest.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LoopbackListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Tovaro::Networking::HostEndpoint;
using Tovaro::Networking::StoreHostReachability;

TEST(StoreHostReachability, HostsParseWithTheSchemesDefaultPort) {
    struct Row {
        const char* url;
        const char* host; // nullptr: refused
        int port;
    };
    // Without a port the scheme decides: https gives 443 and http gives 80, while an address with
    // no scheme is accepted with its own port. User name, path and query are dropped, and the
    // brackets around an IPv6 address are removed. A port must be a whole number within range, so
    // 0, 70000 and 12ab are all refused, as are an empty host and an unclosed bracket.
    const Row rows[] = {
        {"http://127.0.0.1:8765", "127.0.0.1", 8765},
        {"https://store.example/api/v1?x=1", "store.example", 443},
        {"http://store.example", "store.example", 80},
        {"HTTP://user@store.example:81/", "store.example", 81},
        {"http://[::1]:9000/x", "::1", 9000},
        {"localhost:7000", "localhost", 7000},
        {"ftp://store.example", nullptr, 0},
        {"http://:80", nullptr, 0},
        {"http://store.example:0", nullptr, 0},
        {"http://store.example:70000", nullptr, 0},
        {"http://store.example:12ab", nullptr, 0},
        {"http://[::1", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& row : rows) {
        auto parsed = StoreHostReachability::ParseHost(row.url);
        if (!row.host) {
            EXPECT_FALSE(parsed.Ok()) << row.url;
            continue;
        }
        // Stops here on a refusal, because the lines below read the parsed value.
        ASSERT_TRUE(parsed.Ok()) << row.url << ": " << parsed.ErrorText();
        EXPECT_EQ(parsed->host, row.host) << row.url;
        EXPECT_EQ(parsed->port, row.port) << row.url;
    }
}

TEST(StoreHostReachability, AStoppedServerIsNotALostNetworkButAnUnknownHostIs) {
    TestSupport::LoopbackListener listener;
    HostEndpoint endpoint{"127.0.0.1", listener.Port()};
    EXPECT_TRUE(StoreHostReachability::HasRoute(endpoint));
    // The port now refuses connections. A refusal still proves that the host was reached, so it
    // counts as a route; the name ending in .invalid is reserved never to resolve and therefore
    // does not.
    listener.Close();
    EXPECT_TRUE(StoreHostReachability::HasRoute(endpoint)) << "nothing listens, the network is still there";
    EXPECT_FALSE(StoreHostReachability::HasRoute({"no-such-host.invalid", 80}));
}

TEST(StoreHostReachability, BackgroundProbeReportsAndTheOfflineSwitchOverridesIt) {
    StoreHostReachability probe;
    EXPECT_FALSE(probe.Report()) << "nothing is known before the first probe";
    // It does not matter whether anything listens on this port, as a refused connection counts as
    // reachable too.
    probe.Start({"127.0.0.1", 9}, std::chrono::milliseconds(20));
    // Waits for the first finished probe, checking every 10 ms for at most 200 rounds, or about
    // two seconds.
    for (int i = 0; i < 200 && probe.ProbeCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(probe.Reachable());
    EXPECT_TRUE(probe.Report());
    // The switch acts on Report at once, without waiting for another probe to run.
    probe.SetForcedOffline(true);
    EXPECT_FALSE(probe.Report());
    probe.SetForcedOffline(false);
    probe.Stop();

    StoreHostReachability unknown;
    unknown.Start({"no-such-host.invalid", 80}, std::chrono::milliseconds(20));
    // Report is false before the first probe as well, so waiting for the count is what ties the
    // result to the failed lookup.
    for (int i = 0; i < 200 && unknown.ProbeCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(unknown.Report());
    unknown.Stop();
}

TEST(StoreHostReachability, SwitchedOffFromTheStartItNeverConnectsUntilSwitchedOn) {
    // The canned server notes every connection, even one that sends no request.
    TestSupport::CannedHttpServer server;
    StoreHostReachability probe;
    // Set before Start, so there is no moment in which a first probe could slip through. The
    // switch also shows in a static flag of WebRequest, so it reaches beyond this one object.
    probe.SetForcedOffline(true);
    EXPECT_TRUE(Engine::WebRequest::NetworkSwitchedOff());
    probe.Start({"127.0.0.1", server.Port()}, std::chrono::milliseconds(20));
    // Fifteen times the 20 ms interval, long enough for a probe that ignored the switch to show up
    // in the count or at the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(probe.ProbeCount(), 0);
    EXPECT_FALSE(probe.Report());
    EXPECT_TRUE(server.Targets().empty()) << server.Targets().size() << " connections while switched off";

    // The running probe picks up the change without a new Start. This also turns web requests back
    // on for the tests that follow.
    probe.SetForcedOffline(false);
    EXPECT_FALSE(Engine::WebRequest::NetworkSwitchedOff());
    for (int i = 0; i < 200 && probe.ProbeCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(probe.Report());
    probe.Stop();
}

} // namespace
