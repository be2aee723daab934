// The system-status warning against canned replies on loopback: which replies show a panel, which picture.
#include "src/ui/SystemStatusWarning.h"
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/net/URLData.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalWarningStatus.h"
#include "src/ui/StatusPictures.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tovaro::Networking;
using Engine::LogCapture;

// One canned reply and what the player should see. The picture matters just for the rows that show
// a panel, since the test returns before comparing it in the others.
struct StatusCase {
    const char* name;
    int httpStatus;
    const char* body;
    bool panelShown;
    int picture; // index into the component's pictures, -1 for the panel's own
};

std::ostream& operator<<(std::ostream& out, const StatusCase& c) {
    return out << c.name;
}

// Points the status address at a canned server through the shared URL table. The server is a
// member, so it is already up when SetUp asks for its base address.
class SystemStatusWarningTest : public ::testing::TestWithParam<StatusCase> {
protected:
    void SetUp() override {
        auto table = std::make_shared<LocalizeURL::URLData>();
        std::string url = server.Base() + "/api/system/status";
        // Both entries get the same address, so the request reaches the canned server whichever
        // one is picked.
        table->dictionaryURL["SystemStatus"] = LocalizeURL::URL{url, url};
        LocalizeURL::URLData::SetInstance(table);
    }
    // The table is global; without the reset a later test would call a server that no longer
    // exists.
    void TearDown() override { LocalizeURL::URLData::SetInstance(nullptr); }

    TestSupport::CannedHttpServer server;
};

TEST_P(SystemStatusWarningTest, ReplyDecidesThePanelAndItsPicture) {
    const StatusCase& c = GetParam();
    server.Set("/api/system/status", {c.httpStatus, c.body, "", false});
    Engine::TestApplication app;
    LogCapture log;
    // Shown beforehand so that the check for a closed indicator means something: the component has
    // to close it, also after a failed reply.
    Tovaro::UI::Loading::ShowLoading();
    auto ownPicture = Engine::Sprite::FromPixels("own", 1, 1, {1, 2, 3, 255});
    auto* canvas = Engine::CreateObject("Canvas");
    auto* warning = Engine::CreateObject("SystemStatus")->AddComponent<SystemStatusWarning>();
    warning->transformObject = canvas;
    warning->spriteStatus = SystemStatusWarning::DefaultPictures();
    // Wraps the normal template and gives the panel a known picture of its own. If the reply's
    // type selects none, that sprite must still be there, which is how a picture of -1 is checked.
    warning->ModalWarning = [ownPicture](Engine::SceneObject* parent) {
        auto* root = ModalWarningStatus::BuildTemplate(parent);
        root->GetComponent<ModalWarningStatus>()->spriteStatus->sprite = ownPicture;
        return root;
    };
    // Both conditions are needed: the request has reached the server, and its reply has been
    // handled far enough to close the indicator.
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [&] { return server.Count("/api/system/status") == 1 && !Tovaro::UI::Loading::IsShowing(); }));
    // Steps on a little, so a panel that appears late is caught in the cases that expect none.
    TestSupport::StepFor(app, 0.05);

    // Searches inactive objects too, so a hidden panel counts as a panel.
    auto* panel = canvas->GetComponentInChildren<ModalWarningStatus>(true);
    ASSERT_EQ(panel != nullptr, c.panelShown);
    EXPECT_FALSE(Tovaro::UI::Loading::IsShowing()) << "the loading indicator is closed in every case";
    if (!panel)
        return;
    EXPECT_EQ(panel->titleWarning->text, "Manutenção programada");
    EXPECT_EQ(panel->warning->text, "Voltamos às 14h.");
    auto expected = c.picture >= 0 ? warning->spriteStatus[static_cast<size_t>(c.picture)] : ownPicture;
    EXPECT_EQ(panel->spriteStatus->sprite, expected);
    // The data part of the reply is logged as compact JSON, title first, without the spaces of the
    // canned body.
    EXPECT_TRUE(log.Has(R"({"title":"Manutenção programada","text":"Voltamos às 14h."})"));
}

// Adjacent literals are joined into one body. The first argument lands outside quotes, so "true"
// becomes a JSON boolean, while the type is put inside quotes: ("true", "pix") gives "success":
// true, "type": "pix".
#define STATUS_BODY(success, type)                                                                           \
    R"({"success": )" success R"(, "type": ")" type                                                          \
    R"(", "data": {"title": "Manutenção programada", "text": "Voltamos às 14h."}})"

// The first three types select pictures 0, 1 and 2, and an unknown type still shows the panel. No
// panel comes from a false success, an HTTP error even with a good body, text that isn't JSON, a
// success that is a string, or a member name in the wrong case.
INSTANTIATE_TEST_SUITE_P(
    Replies, SystemStatusWarningTest,
    ::testing::Values(
        StatusCase{"maintenance", 200, STATUS_BODY("true", "maintenance"), true, 0},
        StatusCase{"slow_system", 200, STATUS_BODY("true", "slow_system"), true, 1},
        StatusCase{"default", 200, STATUS_BODY("true", "default"), true, 2},
        StatusCase{"other type keeps the panel picture", 200, STATUS_BODY("true", "pix"), true, -1},
        StatusCase{"success false", 200, STATUS_BODY("false", "maintenance"), false, -1},
        StatusCase{"server error", 500, STATUS_BODY("true", "maintenance"), false, -1},
        StatusCase{"empty body", 200, "", false, -1},
        StatusCase{"not JSON", 200, "<html>down</html>", false, -1},
        StatusCase{"success of the wrong type", 200, R"({"success": "yes"})", false, -1},
        StatusCase{"member names are exact", 200, R"({"SUCCESS": true, "type": "maintenance"})", false, -1}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ModalWarningStatus, DestroyingTheComponentTakesTheWholePanel) {
    Engine::TestApplication app;
    // A Ref turns false once its object is destroyed, so it can be asked after the frame; a plain
    // pointer would dangle.
    Engine::Ref<Engine::SceneObject> root = ModalWarningStatus::BuildTemplate(nullptr);
    // The component can sit below the panel's root; its destruction still removes the root.
    auto* inner = Engine::CreateObject("Inner", root.Get());
    auto* moved = inner->AddComponent<ModalWarningStatus>();
    // Ties the component to the outer object, so destroying the component alone has to take down
    // the root above it.
    moved->panel = root.Get();
    Engine::Destroy(moved);
    app.Step(0.02f);
    EXPECT_FALSE(root);
}

TEST(SystemStatusWarningFailure, RefusedConnectionLogsErrorAndShowsNothing) {
    Engine::TestApplication app;
    auto table = std::make_shared<LocalizeURL::URLData>();
    // Nothing listens on port 9 of loopback.
    table->dictionaryURL["SystemStatus"] =
        LocalizeURL::URL{"http://127.0.0.1:9/status", "http://127.0.0.1:9/status"};
    LocalizeURL::URLData::SetInstance(table);
    LogCapture log;
    auto* warning = Engine::CreateObject("SystemStatus")->AddComponent<SystemStatusWarning>();
    // A working template is supplied, so the lack of a panel can't be put down to having nothing
    // to build.
    warning->ModalWarning = ModalWarningStatus::BuildTemplate;
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("Error"); }));
    // Without a reply there is nothing to parse, so the status data stays unset instead of holding
    // default values.
    EXPECT_FALSE(warning->systemData.has_value());
    LocalizeURL::URLData::SetInstance(nullptr);
}

} // namespace
