// The gem shop: the gems held and the kit's gems for one rewarded video. The gems are the kit's stock, spent
// on continues, lives and boosts; they are no points, so the video books nothing in the ledger.
#include "src/scenes/GameSceneParts.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/InitScript.h"
#include "kit/Menus.h"
#include "kit/VideoRewards.h"
#include "src/ads/AdTexts.h"
#include "src/ads/VideoPopups.h"
#include "src/localization/LookTexts.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/widgets/IconArt.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Localization::Count;
using Localization::Text;
namespace T = Localization::LookTexts;
namespace Texts = Localization::AdTexts;

namespace {

class GemsShopView : public Engine::Component {
public:
    Engine::Text* held = nullptr;
    Engine::Text* offer = nullptr;
    Engine::Text* note = nullptr;
    // A failed video writes the note after the shop has opened again; any other opening starts clean.
    void OnEnable() override { note->text.clear(); }
    void LateUpdate() override {
        auto* init = Kit::View::InitScript::Instance;
        Set(held, init ? Text(Texts::GemsHeld, {Count(T::Gems, init->Gems())}) : "");
        Set(offer, Text(Texts::GemsForVideo, {Count(T::Gems, Kit::View::VideoRewards::gemsPerVideo)}));
    }

private:
    static void Set(Engine::Text* label, const std::string& text) {
        if (label->text != text)
            label->text = text;
    }
};

} // namespace

void BuildGemsShop(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.GemsShop;
    if (!p)
        return;
    MakeCanvas(p, 15);
    Widgets::PanelLayout panel = Widgets::PanelLayout::Modal(p);
    panel.Title(Text(Texts::GemsShopTitle));
    Engine::SceneObject* picture = panel.Block("Picture", 150);
    Engine::Image* gem = Icon(panel.Card(), "Gem", Widgets::IconArt::Gem(192), {0.5f, 1}, {0, 0}, {140, 140});
    panel.PlaceInBlock(picture, gem->sceneObject(), {0, 75}, {140, 140});
    auto* view = p->AddComponent<GemsShopView>();
    view->held = panel.Body("Gems", "", 34, 50);
    view->offer = panel.Body("Offer", "", 30, 80);
    view->note = panel.Note();
    // The video reports after the tap's frame: the note is looked up again then.
    Engine::Ref<Engine::Text> note(view->note);
    panel.Button("Video", Text(Texts::WatchVideo), kPink)->onClick.Add([p, note] {
        Ads::VideoPopups::ShowAdvert(p, "GemsShop", [note] {
            if (Engine::Text* n = note.Get())
                n->text = Text(Texts::VideoNotShown);
        });
    });
    panel.Close("Close", [p] { p->SetActive(false); });
    panel.Finish();
}

} // namespace GameSceneParts

} // namespace Tovaro
