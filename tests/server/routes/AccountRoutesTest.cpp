// The account routes through the pure dispatch, on a real store and writer but without a socket: what a
// registration stores and mails, what is refused, the confirmation page, and the postal-code stand-in.
#include "server/routes/AccountRoutes.h"
#include "common/PercentEncoding.h"
#include "server/account/OutboxMailer.h"
#include "server/account/Registrations.h"
#include "server/clock/Clock.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

std::string Enc(const std::string& text) {
    return Common::PercentEncoding::Encode(text);
}

struct Form {
    std::string device = "dev-1", name = "Ana Silva", email = "ana@example.com", cep = "00000000",
                birth = "01/02/2000", gender = "F";
    std::string Target() const {
        return "/api/user/register?onesignal_id=" + Enc(device) + "&name=" + Enc(name) +
               "&email=" + Enc(email) + "&postal_code=" + Enc(cep) + "&birth_date=" + Enc(birth) +
               "&gender=" + Enc(gender);
    }
};

class AccountRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("account-routes") / "server.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        settings.siteHost = "http://127.0.0.1:8765/site";
        AccountRoutes::Register(router, *services, settings, mailer);
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    std::vector<StoredMail> Mails() {
        return store->Read([](SqlConnection& c) { return OutboxMailer::List(c, std::nullopt); });
    }
    std::string LinkPath(const StoredMail& mail) {
        return mail.mail.link.substr(std::string("http://127.0.0.1:8765").size());
    }

    EntryRules rules{LedgerSettings{60, 10}};
    AccountSettings settings;
    OutboxMailer mailer;
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_F(AccountRoutesTest, RegisterMailsALinkWhosePageConfirmsOnceAndTheCheckFollows) {
    EXPECT_EQ(Get("/api/user/email/check?onesignal_id=dev-1").JsonBody(),
              json::parse(R"({"success":false,"data":"not confirmed"})"));
    Reply reply = Get(Form{}.Target());
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.JsonBody(), json::parse(R"({"success":true})"));
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(Get("/api/user/email/check?onesignal_id=dev-1").JsonBody()["success"], false);

    Reply page = Get(LinkPath(mails[0]));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("E-mail confirmado"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("a***@example.com"), std::string::npos);
    EXPECT_EQ(page.body.find("ana@example.com"), std::string::npos);
    EXPECT_EQ(page.headers.Get("Referrer-Policy").value_or(""), "no-referrer");
    EXPECT_EQ(Get("/api/user/email/check?onesignal_id=dev-1").JsonBody(),
              json::parse(R"({"success":true,"data":"confirmed"})"));

    Reply twice = Get(LinkPath(mails[0]));
    EXPECT_EQ(twice.status, 410);
    EXPECT_NE(twice.body.find("Link já usado"), std::string::npos) << twice.body;
    Reply unknown = Get("/site/email/confirm?token=" + std::string(32, '0'));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_NE(unknown.body.find("Link desconhecido"), std::string::npos);
    Reply garbage = Get("/site/email/confirm?token=%3Cscript%3E");
    EXPECT_EQ(garbage.status, 404);
    EXPECT_EQ(garbage.body.find("<script>"), std::string::npos);
}

TEST_F(AccountRoutesTest, TheExpiredLinkGetsItsOwnPage) {
    Clock::AllowSetting();
    ASSERT_EQ(Clock::Set(1772366400000), "");
    ASSERT_EQ(Get(Form{}.Target()).status, 200);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    // The clock runs on from the time set: a minute past the 48 hours leaves no doubt.
    ASSERT_EQ(Clock::Set(1772366400000 + 48LL * 3600 * 1000 + 60 * 1000), "");
    Reply page = Get(LinkPath(mails[0]));
    EXPECT_EQ(page.status, 410);
    EXPECT_NE(page.body.find("Link expirado"), std::string::npos) << page.body;
    EXPECT_EQ(Get("/api/user/email/check?onesignal_id=dev-1").JsonBody()["success"], false);
}

TEST_F(AccountRoutesTest, EchoedValuesAreEscaped) {
    Form form;
    form.email = "'&x@example.com";
    ASSERT_EQ(Get(form.Target()).status, 200);
    Reply page = Get(LinkPath(Mails().at(0)));
    EXPECT_NE(page.body.find("&#39;***@example.com"), std::string::npos) << page.body;
}

TEST_F(AccountRoutesTest, BadInputIsRefusedWithTheFieldNamedAndNothingStoredOrMailed) {
    struct Row {
        const char* what;
        Form form;
        const char* error;
    };
    auto with = [](auto change) {
        Form f;
        change(f);
        return f;
    };
    const Row rows[] = {
        {"empty name", with([](Form& f) { f.name = ""; }), "name"},
        {"long name", with([](Form& f) { f.name = std::string(101, 'a'); }), "name"},
        {"control in name", with([](Form& f) { f.name = "Ana\x01"; }), "name"},
        {"invalid UTF-8 name", with([](Form& f) { f.name = "Ana\xC3\x28"; }), "name"},
        {"e-mail", with([](Form& f) { f.email = "ana@"; }), "email"},
        {"header injection", with([](Form& f) { f.email = "ana@example.com\r\nBcc: x@y.com"; }), "email"},
        {"cep", with([](Form& f) { f.cep = "1234"; }), "postal_code"},
        {"birth date form", with([](Form& f) { f.birth = "2000-02-01"; }), "birth_date"},
        {"future birth date", with([](Form& f) { f.birth = "01/01/2999"; }), "birth_date"},
        {"no such day", with([](Form& f) { f.birth = "30/02/2000"; }), "birth_date"},
        {"gender", with([](Form& f) { f.gender = "X"; }), "gender"},
        {"device", with([](Form& f) { f.device = "dev 1;DROP"; }), "onesignal_id"},
    };
    for (const Row& row : rows) {
        Reply reply = Get(row.form.Target());
        EXPECT_EQ(reply.status, 400) << row.what;
        json body = reply.JsonBody();
        EXPECT_EQ(body["success"], false) << row.what;
        EXPECT_NE(body.value("error", "").find(row.error), std::string::npos)
            << row.what << ": " << reply.body;
    }
    Reply missing = Get("/api/user/register?onesignal_id=dev-1&name=Ana");
    EXPECT_EQ(missing.status, 400);
    EXPECT_TRUE(Mails().empty());
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Registrations::Count(c); }), 0);
}

TEST_F(AccountRoutesTest, AMailHeldBackByTheCapStillAnswersSuccessAndTheRegistrationIsStored) {
    settings.mailsPerAddressPerDay = 1;
    ASSERT_EQ(Get(Form{}.Target()).status, 200);
    Form again;
    again.name = "Ana Maria";
    Reply reply = Get(again.Target());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.JsonBody(), json::parse(R"({"success":true})"));
    EXPECT_EQ(Mails().size(), 1u);
    auto stored = store->Read([](SqlConnection& c) { return Registrations::Get(c, "dev-1"); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Ana Maria");
}

TEST_F(AccountRoutesTest, PersonalValuesAreNamedInTheLogWithoutTheirValues) {
    Reply reply = Get(Form{}.Target());
    ASSERT_EQ(reply.status, 200);
    for (const auto& [name, value] : reply.loggedParams)
        EXPECT_FALSE(value) << name << " logged with its value";
    EXPECT_EQ(reply.loggedParams.size(), 6u);
    Reply page = Get(LinkPath(Mails().at(0)));
    for (const auto& [name, value] : page.loggedParams)
        EXPECT_FALSE(value) << name;
    Reply lookup = Get("/viacep/ws/20010330/json/");
    EXPECT_EQ(lookup.loggedPath, "/viacep/ws/{cep}/json/");
}

TEST_F(AccountRoutesTest, PostalCodeStandInAnswersAsTheServiceDocuments) {
    Reply known = Get("/viacep/ws/20010330/json/");
    ASSERT_EQ(known.status, 200);
    json address = known.JsonBody();
    EXPECT_EQ(address["cep"], "20010-330");
    EXPECT_EQ(address["uf"], "RJ");
    EXPECT_EQ(address["localidade"], "Rio de Janeiro");
    EXPECT_EQ(address["complemento"], "casa 2");
    for (const char* member : {"logradouro", "bairro", "ibge", "gia", "ddd", "siafi"})
        EXPECT_TRUE(address.contains(member)) << member;
    json cityWide = Get("/viacep/ws/13000000/json/").JsonBody();
    EXPECT_EQ(cityWide["logradouro"], "");
    EXPECT_EQ(cityWide["localidade"], "Campinas");

    EXPECT_EQ(Get("/viacep/ws/99999999/json/").JsonBody(), json::parse(R"({"erro":true})"));
    for (const char* malformed :
         {"/viacep/ws/abc/json/", "/viacep/ws/1234567/json/", "/viacep/ws/123456789/json/",
          "/viacep/ws/01001-000/json/", "/viacep/ws/0100100%00/json/"}) {
        Reply reply = Get(malformed);
        EXPECT_EQ(reply.status, 400) << malformed;
    }
}

} // namespace
