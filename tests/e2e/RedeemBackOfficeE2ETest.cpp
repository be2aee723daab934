// The redemption back office in a real headless Chromium: signing in with the token from the server's file,
// opening a request from the queue, approving and paying it, and forged posts (no CSRF token; a form on
// another site) refused with nothing changed.
#include "server/redeem/Redemptions.h"
#include "tests/server/OperatorSession.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/WebDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

class RedeemBackOfficeTest : public testing::Test {
protected:
    void SetUp() override {
        if (auto missing = TestSupport::WebDriver::Missing())
            GTEST_SKIP() << "no browser to drive: " << *missing;
        config.sqlitePath = (TestSupport::FreshTempDir("backoffice") / "server.db").string();
        ServerOptions options = TestOptions(config);
        options.operatorPort = 0;
        options.redeem = RedeemTestSettings(confirmed);
        server = std::make_unique<RunningServer>(options);
        base = "http://127.0.0.1:" + std::to_string(server->app.OperatorPort());
        SeedDevice(server->GetStore(), *confirmed, "dev-web", 10000);
    }
    int64_t Redeem(const std::string& name) {
        Query q = PixQuery("dev-web", 1000);
        if (!name.empty()) {
            q = PaypalQuery("dev-web", 1000, true);
            q["name"] = name;
            return server->Get(Target("/api/paypal/national", q)).body.value("id", int64_t{0});
        }
        return server->Get(Target("/api/pix/transfer", q)).body.value("id", int64_t{0});
    }
    RedemptionStatus StatusOf(int64_t id) {
        return server->GetStore().Read([&](SqlConnection& c) { return Redemptions::Get(c, id)->status; });
    }
    // Pages load after a click; the test waits for what it expects, up to a few seconds.
    bool WaitFor(TestSupport::WebDriver& browser, const std::string& css, const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (browser.Text(css) == text)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    StoreConfig config;
    std::shared_ptr<ConfirmedDevices> confirmed = std::make_shared<ConfirmedDevices>();
    std::unique_ptr<RunningServer> server;
    std::string base;
};

TEST_F(RedeemBackOfficeTest, AnOperatorSignsInApprovesAndPaysAndForgedPostsChangeNothing) {
    const int64_t pix = Redeem("");
    const int64_t other = Redeem("Bia Lima");
    ASSERT_GT(pix, 0);
    ASSERT_GT(other, 0);
    TestSupport::WebDriver browser;
    ASSERT_TRUE(browser.Ready()) << browser.WhyNot();

    // Without a session the queue sends the browser to the sign-in page; a wrong token gets nowhere.
    browser.Navigate(base + "/operator/redemptions");
    EXPECT_EQ(browser.Url(), base + "/operator/signin");
    browser.Type("input[name=token]", std::string(64, '0'));
    browser.Click("#signin");
    EXPECT_NE(browser.Source().find("refused"), std::string::npos) << browser.Source();
    browser.Navigate(base + "/operator/signin");
    browser.Type("input[name=token]", ReadOperatorToken(server->app.OperatorTokenFile()));
    browser.Click("#signin");
    ASSERT_TRUE(WaitFor(browser, "h1", "Ledger")) << browser.Source();
    // The session cookie is HttpOnly: no script of the page can read it.
    EXPECT_EQ(browser.Execute("return document.cookie;"), "");

    browser.Navigate(base + "/operator/redemptions?status=pending&kind=pix");
    const std::string open = "#open-" + std::to_string(pix);
    ASSERT_FALSE(browser.Find(open).empty()) << browser.Source();
    EXPECT_TRUE(browser.Find("#open-" + std::to_string(other)).empty()) << "the kind filter shows Pix only";
    browser.Click(open);
    ASSERT_TRUE(WaitFor(browser, "#status", "pending")) << browser.Source();
    EXPECT_EQ(browser.Source().find("52998224725"), std::string::npos) << "the key is masked";
    EXPECT_NE(browser.Source().find("*******4725"), std::string::npos);
    browser.Screenshot(TestSupport::BuildRoot() / "backoffice-pending.png");

    browser.Click("#approve");
    ASSERT_TRUE(WaitFor(browser, "#status", "approved")) << browser.Source();
    browser.Type("#reference", "E2E-PIX-0001");
    browser.Click("#pay");
    ASSERT_TRUE(WaitFor(browser, "#status", "paid")) << browser.Source();
    EXPECT_NE(browser.Source().find("E2E-PIX-0001"), std::string::npos);
    browser.Screenshot(TestSupport::BuildRoot() / "backoffice-paid.png");
    EXPECT_EQ(StatusOf(pix), RedemptionStatus::Paid);

    // A form of the operator's own page stripped of its CSRF token.
    browser.Navigate(base + "/operator/redemptions/" + std::to_string(other));
    ASSERT_TRUE(WaitFor(browser, "#status", "pending"));
    browser.Execute("const form = document.querySelector('form[action$=\"/approve\"]');"
                    "form.querySelector('input[name=csrf]').remove(); form.submit();");
    ASSERT_TRUE(WaitFor(browser, "h1", "403")) << browser.Source();
    EXPECT_EQ(StatusOf(other), RedemptionStatus::Pending);

    // A page of another site posting with a token it somehow knew: the strict cookie stays home, and the
    // Origin gives it away.
    browser.Navigate(base + "/operator/redemptions/" + std::to_string(other));
    const std::string known = OperatorSession::CsrfOf(browser.Source());
    ASSERT_FALSE(known.empty());
    browser.Navigate("data:text/html,<form method=post action='" + base + "/operator/redemptions/" +
                     std::to_string(other) + "/approve'><input name=csrf value=" + known +
                     "><button id=go>go</button></form>");
    browser.Click("#go");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(StatusOf(other), RedemptionStatus::Pending);
}

} // namespace
