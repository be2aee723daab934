// Multi-page modals: the chain of pages, buttons, remembered page, appear-once and server page lists.
#include "src/ui/ModalManager.h"
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/net/ImageDecoder.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tovaro::UI;
using CountrySystem::Countries;
using Engine::LogCapture;
using Engine::SceneObject;

class ModalManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        device = TestSupport::UseShippedTexts(Engine::SystemLanguage::Portuguese);
    }
    void TearDown() override { Engine::Device::SetCurrent(nullptr); }

    // A modal with its four buttons, inactive until the test has set it up.
    ModalManager* MakeModal() {
        SceneObject* root = Engine::CreateObject("Modal");
        // Activation builds the chain from the lists, so the object is switched off before the
        // component is added; otherwise that would happen with no buttons or pages assigned.
        root->SetActive(false);
        auto* modal = root->AddComponent<ModalManager>();
        auto button = [&](const char* name) {
            return Engine::Ref<Engine::Button>(
                Engine::CreateObject(name, root)->AddComponent<Engine::Button>());
        };
        modal->nextButton = button("Next");
        modal->previousButton = button("Previous");
        modal->closeButton = button("Close");
        modal->customButton = button("Custom");
        modal->customButtonText =
            Engine::CreateObject("Label", modal->customButton->sceneObject())->AddComponent<Engine::Text>();
        modal->headerText = Engine::CreateObject("Header", root)->AddComponent<Engine::Text>();
        // MakePages puts its pages under this object, so MakeModal has to be called first in each
        // application.
        pages = Engine::CreateObject("Pages", root);
        modal->painelParent = pages;
        // The modal uses this template for pages a server list needs beyond those it already has.
        // The child name Description matters, because a test looks the text up by it.
        modal->painelTemplate = [](SceneObject* parent) {
            SceneObject* page = Engine::CreateObject("ServerPage", parent);
            auto* painel = page->AddComponent<ModalPainel>();
            painel->descriptionText = Engine::CreateObject("Description", page)->AddComponent<Engine::Text>();
            painel->image = Engine::CreateObject("Image", page)->AddComponent<Engine::Image>();
            return page;
        };
        return modal;
    }
    std::vector<Engine::Ref<ModalPainel>> MakePages(int count, const char* prefix) {
        std::vector<Engine::Ref<ModalPainel>> made;
        // Pages are returned in the order made and named by prefix and index, such as A0, A1 and
        // A2, until the chain renames them.
        for (int i = 0; i < count; ++i)
            made.emplace_back(
                Engine::CreateObject(prefix + std::to_string(i), pages)->AddComponent<ModalPainel>());
        return made;
    }
    static bool Shown(const Engine::Ref<Engine::Button>& button) {
        // Only the button's own flag is read, so an inactive parent does not change the result.
        return button->sceneObject()->activeSelf();
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
    SceneObject* pages = nullptr;
};

TEST_F(ModalManagerTest, TwoListsMakeOneChainOfFivePagesWithButtonsAtTheEnds) {
    Engine::TestApplication app;
    ModalManager* modal = MakeModal();
    auto first = MakePages(3, "A");
    auto second = MakePages(2, "B");
    modal->painelsTypes = {{first}, {second}};
    modal->painelsTypes[1].modalPainels.push_back(first[0]); // listed twice: joins the chain once
    modal->sceneObject()->SetActive(true);

    ASSERT_EQ(modal->painels.size(), 5u);
    // Joining the chain renames the pages by position across both lists: A0 becomes Painel_0 and
    // B0 becomes Painel_3.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(modal->painels[i]->sceneObject()->name, "Painel_" + std::to_string(i));
    // The first list holds positions 0 to 2, so its last page has to link to the start of the
    // second.
    EXPECT_EQ(first[2]->nextPainel.Get(), second[0].Get()) << "links run across lists";
    EXPECT_EQ(second[0]->previousPainel.Get(), first[2].Get());
    EXPECT_EQ(modal->currentModalPainel.Get(), first[0].Get());
    EXPECT_FALSE(Shown(modal->previousButton));
    EXPECT_TRUE(Shown(modal->nextButton));

    // Four presses lead from index 0 to index 4, the last of five pages, where the next button
    // disappears.
    for (int i = 0; i < 4; ++i)
        modal->nextButton->onClick.Invoke();
    EXPECT_EQ(modal->currentPainelIndex, 4);
    EXPECT_TRUE(second[1]->sceneObject()->activeSelf());
    EXPECT_FALSE(first[0]->sceneObject()->activeSelf());
    EXPECT_FALSE(Shown(modal->nextButton));
    EXPECT_TRUE(Shown(modal->previousButton));
    modal->previousButton->onClick.Invoke();
    EXPECT_EQ(modal->currentPainelIndex, 3);

    LogCapture log;
    // Valid indexes run from 0 to 4. Both calls fall just outside, and each logs once and leaves
    // the current page alone.
    modal->SetPainel(5);
    modal->SetPainel(-1);
    EXPECT_EQ(log.Count("Painel does't exist!!!"), 2u);
    EXPECT_EQ(modal->currentPainelIndex, 3);
    modal->closeButton->onClick.Invoke();
    EXPECT_FALSE(modal->sceneObject()->activeSelf());
}

TEST_F(ModalManagerTest, CountryListIsShownOnlyToItsCountry) {
    struct Row {
        Countries player;
        size_t pages;
    };
    for (Row row : {Row{Countries::NONE, 1}, Row{Countries::BR, 3}, Row{Countries::PT, 1}}) {
        // Each row has its own application, so the modal of the row before does not carry over.
        Engine::TestApplication app;
        // The country is set before activation, since that is when the lists are selected.
        Tovaro::Data::ZarleData::SetCountryCode(row.player);
        ModalManager* modal = MakeModal();
        ModalManager::PainelsType local{MakePages(1, "Local")};
        ModalManager::PainelsType brazil{MakePages(2, "Brazil"), TypePainelList::Country, Countries::BR};
        // For BR the chain has 1 + 2 = 3 pages; for the other two rows only the local page
        // remains.
        modal->painelsTypes = {local, brazil};
        modal->sceneObject()->SetActive(true);
        EXPECT_EQ(modal->painels.size(), row.pages) << "country " << static_cast<int>(row.player);
    }
}

TEST_F(ModalManagerTest, RememberedPageIsShownAgainAndAppearOnceRunsTheEventInstead) {
    Engine::TestApplication app;
    ModalManager* modal = MakeModal();
    modal->painelsTypes = {{MakePages(3, "P")}};
    modal->saveModalValues = true;
    modal->keyPrefsModalValues = "TutorialPage";
    modal->appearOnce = true;
    modal->keyPrefsAppearOnce = "TutorialDone";
    int afterOnce = 0;
    modal->eventAfterAppearOnce.Add([&] { ++afterOnce; });

    // Neither key has been written yet, so the modal opens normally at page 0.
    modal->ShowModal();
    ASSERT_TRUE(modal->sceneObject()->activeSelf());
    modal->NextPainel();
    modal->NextPainel();
    // The index is stored while moving, before the modal is closed: two steps from 0 give 2.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TutorialPage"), 2);
    modal->CloseModal();
    // Closing does not count as completion, so the modal may appear a second time.
    modal->ShowModal();
    EXPECT_EQ(modal->currentPainelIndex, 2) << "the remembered page";
    EXPECT_TRUE(modal->painels[2]->sceneObject()->activeSelf());

    modal->CloseModal();
    // Only this call writes the appear-once key; from then on ShowModal leaves the modal hidden
    // and runs the event.
    modal->CompleteAppearOnce();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TutorialDone"), 2);
    modal->ShowModal();
    EXPECT_FALSE(modal->sceneObject()->activeSelf());
    EXPECT_EQ(afterOnce, 1);
}

TEST_F(ModalManagerTest, CustomButtonRunsOnlyTheShownPagesActionAndCustomPagesWriteTheirContent) {
    Engine::TestApplication app;
    ModalManager* modal = MakeModal();
    auto list = MakePages(3, "P");
    std::vector<std::string> ran;
    // Pages 0 and 2 have the button and page 1 does not, so it has to disappear and come back with
    // another label.
    for (int i : {0, 2}) {
        list[i]->showCustomButton = true;
        list[i]->customButtonText = "Action " + std::to_string(i);
        // The index is captured by value because the loop variable is gone when the button is
        // pressed.
        list[i]->onCustomEvent.Add([&ran, i] { ran.push_back("page " + std::to_string(i)); });
    }
    auto* title = Engine::CreateObject("Title", list[1]->sceneObject())->AddComponent<Engine::Text>();
    list[1]->typePainel = TypePainel::Custom;
    list[1]->title = "Novidades";
    list[1]->titleText = title;
    int enabled = 0;
    list[1]->onEnablePainelEvent.Add([&] { ++enabled; });
    // Both pages add to the same counter. It stands at 1 after page 0 and page 1 have been shown,
    // so only the Custom page ran its event.
    list[0]->onEnablePainelEvent.Add([&] { ++enabled; }); // a Simple page runs nothing
    modal->painelsTypes = {{list}};
    modal->sceneObject()->SetActive(true);

    EXPECT_TRUE(Shown(modal->customButton));
    EXPECT_EQ(modal->customButtonText->text, "Action 0");
    modal->NextPainel();
    EXPECT_FALSE(Shown(modal->customButton));
    EXPECT_EQ(title->text, "Novidades");
    EXPECT_EQ(enabled, 1);
    modal->NextPainel();
    EXPECT_EQ(modal->customButtonText->text, "Action 2");
    modal->customButton->onClick.Invoke();
    // Page 0 was shown earlier with its own action, so an entry from it here would mean its
    // listener had stayed on the button.
    EXPECT_EQ(ran, (std::vector<std::string>{"page 2"}));
}

TEST_F(ModalManagerTest, DescriptionIsATextIdOnlyWhenItIsAWholeNumber) {
    struct Row {
        const char* description;
        std::string shown;
    };
    // Spaces around the number are ignored, while a letter or a decimal point makes the whole
    // description plain text. The last row has only digits but exceeds a 32-bit integer, so it is
    // shown as written.
    const Row rows[] = {
        {"12", Tovaro::Localization::LanguageManager::GetStringId(12)},
        {" 12 ", Tovaro::Localization::LanguageManager::GetStringId(12)},
        {"12a", "12a"},
        {"1.5", "1.5"},
        {"Nova temporada!", "Nova temporada!"},
        {"", ""},
        {"99999999999", "99999999999"},
    };
    // If text 12 were empty, the first two rows could pass without any text being found.
    ASSERT_FALSE(rows[0].shown.empty());
    for (const auto& row : rows)
        EXPECT_EQ(ModalManager::DescriptionText(row.description), row.shown) << "'" << row.description << "'";
    LogCapture log;
    // A negative number is still a whole number, so it is looked up as an id; as there is no such
    // text, the result is empty and a line is logged.
    EXPECT_EQ(ModalManager::DescriptionText("-3"), "");
    EXPECT_TRUE(log.Has("This id not exits!"));
}

class ServerPagesTest : public ModalManagerTest {
protected:
    void SetUp() override {
        ModalManagerTest::SetUp();
        // The decoder accepts a single body and returns one red pixel for it, so a test decides
        // whether a picture succeeds by what the server sends.
        Tovaro::Networking::SetImageDecoder(
            [](const std::string& bytes) -> Engine::Result<Tovaro::Networking::DecodedImage> {
                if (bytes != "PIXEL")
                    return Engine::Result<Tovaro::Networking::DecodedImage>::Fail("not an image");
                return Tovaro::Networking::DecodedImage{1, 1, {255, 0, 0, 255}};
            });
    }
    // Runs the server call as the scene-start runner does and waits for it.
    void Load(Engine::TestApplication& app, ModalManager* modal) {
        bool done = false;
        auto* runner = Engine::CreateObject("Runner")->AddComponent<Engine::Component>();
        // The routine runs on an object of its own, as the modal is still inactive at this point.
        runner->StartRoutine(Wait(modal->OnServerCall(), &done));
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return done; }));
    }
    // The inner routine is taken by value and so lives in this coroutine's frame while it is
    // suspended. The flag is reached through a pointer and must outlive the routine.
    static Engine::Routine Wait(Engine::Routine inner, bool* done) {
        co_await inner;
        *done = true;
    }

    TestSupport::CannedHttpServer server;
};

TEST_F(ServerPagesTest, ElementsFillPagesByOrderingAddingMissingOnes) {
    std::string base = server.Base();
    server.Set("/ok.png", {200, "PIXEL", "", false});
    // The request itself succeeds with 200, so the failure comes from decoding the bytes.
    server.Set("/broken.png", {200, "garbage", "", false});
    // Ordering counts from 1 and gives the position in the list: 3 goes to index 2, although it is
    // sent before 1. Values below 1 have no position, and the huge one is skipped instead of
    // adding pages up to it.
    std::string body = R"({"data": [
        {"ordering": 3, "title": "Terceira", "description": "12", "img_path": ")" +
                       base + R"(/ok.png"},
        {"ordering": 1, "title": "Primeira", "description": "Bem-vindo!", "img_path": ")" +
                       base + R"(/broken.png"},
        {"ordering": 0, "title": "Zero"},
        {"ordering": 2000000000, "title": "Huge"},
        {"ordering": -4, "title": "Negative"}]})";
    server.Set("/pages", {200, body, "", false});

    Engine::TestApplication app;
    ModalManager* modal = MakeModal();
    auto existing = MakePages(1, "Existing");
    // The page begins with a picture, so the null check further down shows that a failed download
    // removes the old one.
    existing[0]->spriteImage = Engine::Sprite::FromPixels("placeholder", 1, 1, {0, 0, 0, 255});
    ModalManager::PainelsType list{existing, TypePainelList::NetworkDynamic};
    list.urlRequest = base + "/pages";
    // The list is copied into the modal, so the results have to be read from the modal's copy, not
    // from the local variable.
    modal->painelsTypes = {list};
    LogCapture log;
    Load(app, modal);

    auto& filled = modal->painelsTypes[0].modalPainels;
    // One page exists and ordering 3 needs three, so two are made from the template.
    ASSERT_EQ(filled.size(), 3u) << "ordering 3 adds two pages; 0, negative and huge orderings add none";
    EXPECT_EQ(filled[0]->typePainel, TypePainel::Custom);
    EXPECT_EQ(filled[0]->title, "Primeira");
    EXPECT_EQ(filled[0]->description, "Bem-vindo!");
    EXPECT_EQ(filled[0]->spriteImage, nullptr) << "a picture that fails leaves no picture";
    EXPECT_EQ(filled[1]->typePainel, TypePainel::Simple) << "the page in between stays as created";
    EXPECT_EQ(filled[1]->titleText.Get(), modal->headerText.Get());
    EXPECT_EQ(filled[2]->title, "Terceira");
    // The id is replaced by its text during the load, before the page is ever shown.
    EXPECT_EQ(filled[2]->description, Tovaro::Localization::LanguageManager::GetStringId(12));
    ASSERT_NE(filled[2]->spriteImage, nullptr);
    EXPECT_EQ(filled[2]->spriteImage->width(), 1);
    // A picture that fails and elements that are skipped do not make the request itself count as
    // failed.
    EXPECT_EQ(log.Count("There was some err on requisition!"), 0u);
    EXPECT_TRUE(log.HasFragment("Server page with ordering 2000000000 skipped"));
    EXPECT_TRUE(log.HasFragment("Server page with ordering -4 skipped"));

    // Activated only after the load, so the chain includes the pages that were added.
    modal->sceneObject()->SetActive(true);
    EXPECT_EQ(modal->painels.size(), 3u);
    modal->SetPainel(2);
    auto* description = filled[2]->sceneObject()->Find("Description")->GetComponent<Engine::Text>();
    EXPECT_EQ(description->text, Tovaro::Localization::LanguageManager::GetStringId(12));
}

TEST_F(ServerPagesTest, FailedOrRefusedListIsLoggedAndTheNextListStillLoads) {
    // The status is 200 here; the refusal is in the body, through success being false.
    server.Set("/refused", {200, R"({"success": false, "status": "closed"})", "", false});
    // The body holds a usable list, but the 500 status alone makes this a failure.
    server.Set("/broken", {500, R"({"data": [{"ordering": 1, "title": "x"}]})", "", false});
    // This body has no success field, and its list is accepted all the same.
    server.Set("/good", {200, R"({"status": "ok", "data": [{"ordering": 1, "title": "Boa"}]})", "", false});
    Engine::TestApplication app;
    ModalManager* modal = MakeModal();
    ModalManager::PainelsType refused{{}, TypePainelList::NetworkDynamic};
    refused.urlRequest = server.Base() + "/refused";
    // Copying the refused list keeps its type, so only the address has to change.
    ModalManager::PainelsType broken = refused;
    broken.urlRequest = server.Base() + "/broken";
    ModalManager::PainelsType good = refused;
    good.urlRequest = server.Base() + "/good";
    ModalManager::PainelsType local{MakePages(1, "Local")};
    // The server lists sit around a local one, so a failure at index 0 or 2 must not keep the loop
    // from reaching index 3.
    modal->painelsTypes = {refused, local, broken, good};
    LogCapture log;
    Load(app, modal);
    // One line comes from the refused list and one from the broken one; the local list makes no
    // request.
    EXPECT_EQ(log.Count("There was some err on requisition!"), 2u);
    EXPECT_TRUE(modal->painelsTypes[0].modalPainels.empty());
    ASSERT_EQ(modal->painelsTypes[3].modalPainels.size(), 1u);
    EXPECT_EQ(modal->painelsTypes[3].modalPainels[0]->title, "Boa");
    EXPECT_EQ(server.Count("/good"), 1);
}

} // namespace
