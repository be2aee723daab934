// Server page lists end to end: pages stored as the operator tool stores them, served on loopback, and
// loaded into a modal by its scene-start call.
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "server/http/HttpServer.h"
#include "server/http/Router.h"
#include "server/pages/ModalPages.h"
#include "server/routes/PagesRoutes.h"
#include "server/store/SqlConnection.h"
#include "server/store/Store.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/ui/ModalManager.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace Tovaro::UI;

// Each test runs against a real store in a fresh temporary folder, with the page routes served by
// an HTTP server on its own thread, while the test's thread steps the engine. Url, MakeModal and
// Load are used in that order: the address goes into an inactive modal, whose server call is then
// run to its end.
class ModalPagesIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server::StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("modal-pages") / "server.db").string();
        store = Server::Store::Open(config);
        Server::PagesRoutes::Register(router, *store);
        Server::HttpConfig http;
        // Port 0 lets the system pick a free port, so parallel runs don't collide. Listen returns
        // the port picked and runs here, before the server thread starts, so Url has the real
        // number when a test asks for it.
        http.port = 0;
        http.threads = 1;
        http.accessLog = nullptr;
        server = std::make_unique<Server::HttpServer>(http, router);
        port = server->Listen();
        thread = std::thread([this] { server->Run(); });
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Tovaro::Localization::LanguageSettingsScriptable::Reload();
        Tovaro::Localization::LanguageManager::ReloadLanguages();
    }
    void TearDown() override {
        // Stop has to come before join, since join waits for Run to return. Without the join,
        // destroying a thread that is still joinable would end the whole test program.
        server->Stop();
        thread.join();
        Engine::Device::SetCurrent(nullptr);
    }
    std::string Url(const std::string& list) const {
        return "http://127.0.0.1:" + std::to_string(port) + Server::PagesRoutes::kPath + "?list=" + list;
    }
    // Runs the modal's scene-start call to completion. The routine is started on a separate active
    // object because the modal itself is still inactive. A timeout fails the test through
    // ASSERT_TRUE, which leaves just this helper and not the calling test.
    void Load(Engine::TestApplication& app, ModalManager* modal) {
        bool done = false;
        auto* runner = Engine::CreateObject("Runner")->AddComponent<Engine::Component>();
        runner->StartRoutine(Wait(modal->OnServerCall(), &done));
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return done; }));
    }
    // Takes the routine by value so that this coroutine's frame owns it while it is awaited. The
    // flag is set once the inner routine has ended, which includes a load that was refused.
    static Engine::Routine Wait(Engine::Routine inner, bool* done) {
        co_await inner;
        *done = true;
    }
    ModalManager* MakeModal(const std::string& url) {
        Engine::SceneObject* root = Engine::CreateObject("Modal");
        // Inactive before the component is added, so the modal doesn't start up with an empty
        // list. A test that wants the pages built activates the object after Load.
        root->SetActive(false);
        auto* modal = root->AddComponent<ModalManager>();
        modal->headerText = Engine::CreateObject("Header", root)->AddComponent<Engine::Text>();
        modal->painelParent = root;
        // Stands in for the page prefab: a child of the given parent carrying a ModalPainel whose
        // description is shown by a Text on the same object.
        modal->painelTemplate = [](Engine::SceneObject* parent) {
            Engine::SceneObject* page = Engine::CreateObject("ServerPage", parent);
            page->AddComponent<ModalPainel>()->descriptionText = page->AddComponent<Engine::Text>();
            return page;
        };
        ModalManager::PainelsType list{{}, TypePainelList::NetworkDynamic};
        list.urlRequest = url;
        modal->painelsTypes = {list};
        return modal;
    }

    // Members are destroyed in reverse order, so the server goes before the store and router it
    // was built on.
    Server::Router router;
    std::unique_ptr<Server::Store> store;
    std::unique_ptr<Server::HttpServer> server;
    std::thread thread;
    uint16_t port = 0;
    std::shared_ptr<Engine::ScriptedDevice> device;
};

TEST_F(ModalPagesIntegrationTest, StoredPagesBecomeTheModalsPagesInOrder) {
    // Page 2 is written before page 1, so the expected order can come from the ordering value but
    // not from the order of writing. The page in the list "other" must not turn up in the reply
    // for "news".
    store->Write([](Server::SqlConnection& c) {
        Server::ModalPages::Set(c, "news", {2, "Novas fases", "Dez fases novas no mapa!", ""});
        Server::ModalPages::Set(c, "news", {1, "Bem-vindo", "12", ""});
        Server::ModalPages::Set(c, "other", {1, "Outra lista", "x", ""});
    });
    Engine::TestApplication app;
    ModalManager* modal = MakeModal(Url("news"));
    Engine::LogCapture log;
    Load(app, modal);
    auto& pages = modal->painelsTypes[0].modalPainels;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->title, "Bem-vindo");
    // A description that is a number is taken as a text id, so "12" becomes the localized string
    // 12. The description of the second page is ordinary text and arrives unchanged.
    EXPECT_EQ(pages[0]->description, Tovaro::Localization::LanguageManager::GetStringId(12));
    EXPECT_EQ(pages[1]->title, "Novas fases");
    EXPECT_EQ(pages[1]->description, "Dez fases novas no mapa!");
    EXPECT_EQ(log.Count("There was some err on requisition!"), 0u);

    // Activating the modal builds one panel for each loaded page and puts the first page's title
    // in the header.
    modal->sceneObject()->SetActive(true);
    ASSERT_EQ(modal->painels.size(), 2u);
    EXPECT_EQ(modal->headerText->text, "Bem-vindo");
}

TEST_F(ModalPagesIntegrationTest, EmptyListGivesNoPagesAndABadListNameIsRefused) {
    Engine::TestApplication app;
    ModalManager* empty = MakeModal(Url("nothing-here"));
    Engine::LogCapture log;
    Load(app, empty);
    EXPECT_TRUE(empty->painelsTypes[0].modalPainels.empty());
    EXPECT_EQ(log.Count("There was some err on requisition!"), 0u);

    // The query decodes to news' OR 1=1, which is not a valid list name. Unlike the unknown but
    // well-formed name above, which gives an empty list without an error, this one is logged as a
    // failed request. The same capture serves both loads, so the count goes from 0 to 1.
    ModalManager* bad = MakeModal(Url("news%27%20OR%201=1"));
    Load(app, bad);
    EXPECT_TRUE(bad->painelsTypes[0].modalPainels.empty());
    EXPECT_EQ(log.Count("There was some err on requisition!"), 1u);
}

TEST(ModalPagesValidation, PagesOutsideTheLimitsAreRefusedWithTheFieldNamed) {
    struct Row {
        const char* list;
        Server::ModalPage page;
        const char* error; // prefix, or "" for a valid page
    };
    // The ordering rows pin both ends of the range: 1 and 50 pass, 0 and 51 don't. Each refused
    // row breaks one field, so the error can be matched to that field.
    const Row rows[] = {
        {"news", {1, "Título", "12", ""}, ""},
        {"news", {50, "t", "d", "https://cdn.example/p.png"}, ""},
        {"news", {0, "t", "d", ""}, "ordering"},
        {"news", {51, "t", "d", ""}, "ordering"},
        {"news", {2000000000, "t", "d", ""}, "ordering"},
        {"bad list", {1, "t", "d", ""}, "list"},
        {"", {1, "t", "d", ""}, "list"},
        {"news", {1, "t", "d", "file:///etc/passwd"}, "img_path"},
        {"news", {1, "t", "d", "https://a b"}, "img_path"},
        {"news", {1, "t\x01", "d", ""}, "title"},
        {"news", {1, "t", std::string(2001, 'x'), ""}, "description"},
    };
    for (const auto& row : rows) {
        auto error = Server::ModalPages::Validate(row.list, row.page);
        std::string expected = row.error;
        // An empty expectation means that Validate must return no error. Otherwise the message has
        // to begin with the field's name; rfind with position 0 tests just that prefix.
        if (expected.empty())
            EXPECT_FALSE(error) << row.list << " " << row.page.ordering << ": " << error.value_or("");
        else
            EXPECT_TRUE(error && error->rfind(expected, 0) == 0)
                << row.list << " " << row.page.ordering << ": " << error.value_or("valid");
    }
}

} // namespace
