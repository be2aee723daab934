// The scene's objects are made here, as an editor would lay them out; the UI is added by GameSceneUi.
#include "src/scenes/GameScene.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kit/AI.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/TutorialHand.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameSceneUi.h"
#include "src/ui/PrefsRecoveryNotice.h"

namespace Tovaro {

// Creates the objects, links them through LevelManager and MenuReference, and adds the UI at the
// end. Other code finds these objects by name, such as "Level" and "Menus/MenuComplete", so a
// rename here has to be followed there.
void ComposeGameScene(Engine::Scene& scene, const GameSceneOptions& options) {
    Engine::SceneObject* settings = scene.CreateObject("InitScript");
    // Only a lost level costs its life: the pre-win routine gives a won level's life back.
    settings->AddComponent<Kit::View::InitScript>()->losingLifeEveryGame = false;
    settings->AddComponent<Kit::View::SoundBase>();
    scene.CreateObject("PrefsRecoveryNotice")->AddComponent<UI::PrefsRecoveryNotice>();

    Engine::SceneObject* fields = scene.CreateObject("FieldsParent");
    Engine::SceneObject* level = scene.CreateObject("Level");
    Engine::SceneObject* map = scene.CreateObject("LevelsMap");
    Engine::SceneObject* menusObject = scene.CreateObject("Menus");
    auto* menus = menusObject->AddComponent<Kit::View::MenuReference>();

    // Each menu is made as an inactive child of "Menus", so none shows until it is opened. The
    // inactive state is set before PrePlay and PreFailed get their components.
    auto panel = [&](const char* name) {
        Engine::SceneObject* o = scene.CreateObject(name, menusObject);
        o->SetActive(false);
        return o;
    };
    menus->MenuPlay = panel("MenuPlay");
    menus->PrePlay = panel("PrePlay");
    // The first two levels teach the swipe with the tutorial hand.
    menus->PrePlay->AddComponent<Kit::View::PrePlay>()->tutorialLevels = 2;
    menus->PreFailed = panel("PreFailed");
    menus->PreFailed->AddComponent<Kit::View::PreFailed>();
    menus->MenuFailed = panel("MenuFailed");
    menus->MenuComplete = panel("MenuComplete");
    menus->PreCompleteBanner = panel("PreCompleteBanner");
    menus->Pause = panel("Pause");
    menus->LiveShop = panel("LiveShop");
    menus->GemsShop = panel("GemsShop");
    menus->BoostShop = panel("BoostShop");
    menus->ErrorPanel = panel("ErrorPanel");

    Engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* cam = cameraObject->AddComponent<Engine::Camera>();
    cam->orthographicSize = 5.3f;
    cameraObject->AddComponent<Kit::View::MapCamera>();
    auto* fit = cameraObject->AddComponent<Kit::View::OrientationGameCameraHandle>();
    auto* hints = cameraObject->AddComponent<Kit::View::AI>();
    auto* controller = cameraObject->AddComponent<LevelManager>();
    // The controller gets its parents by reference: the board's fields, the level screen and the
    // map are separate roots, so one can be shown without the other.
    controller->FieldsParent = fields;
    controller->Level = level;
    controller->LevelsMap = map;
    controller->orientationGameCameraHandle = fit;
    controller->ai = hints;
    // The board is asked for on each call and not stored, because it changes with the level. The
    // controller sits on the same camera object as the hints, so the plain pointer lives as long
    // as they do.
    hints->currentBoard = [controller] { return controller->field(); };
    auto* hand = scene.CreateObject("TutorialHand", level)->AddComponent<Kit::View::TutorialHand>();
    // The hand stands under "Level", not on the camera, so here the camera object has to outlive
    // it for the plain pointer to stay valid.
    hand->currentBoard = [controller] { return controller->field(); };
    // The banners and praise words live under the level screen, so they vanish with it, and each
    // starts hidden.
    controller->NoMoreMatches = scene.CreateObject("NoMoreMatches", level);
    controller->NoMoreMatches->SetActive(false);
    controller->FailedWord = scene.CreateObject("FailedWord", level);
    controller->FailedWord->SetActive(false);
    controller->CompleteWord = scene.CreateObject("CompleteWord", level);
    controller->CompleteWord->SetActive(false);
    for (const char* word : {"Sweet", "Tasty", "Delicious"}) {
        Engine::SceneObject* o = scene.CreateObject(word, level);
        o->SetActive(false);
        // The words are kept in the order of the list above, so an index into gratzWords depends
        // on it.
        controller->gratzWords.push_back(o);
    }
    // One icon for each boost usable during play. Unlike the words, the icons stay active and are
    // hidden only along with the level screen. To offer another boost in play, add its type here.
    for (Kit::BoostType type : {Kit::BoostType::ExtraMoves, Kit::BoostType::ExtraTime, Kit::BoostType::Bomb,
                                Kit::BoostType::ExplodeArea}) {
        Engine::SceneObject* o = scene.CreateObject(std::string("Boost ") + Kit::BoostTypeName(type), level);
        auto* icon = o->AddComponent<Kit::View::BoostIcon>();
        icon->type = type;
        controller->InGameBoosts.push_back(icon);
    }
    // Comes last because the UI is built onto the menus and the controller's objects, which must
    // all be assigned by now. With withUi off the scene keeps its objects and logic but has no
    // drawn interface, and devTools has no effect.
    if (options.withUi)
        ComposeGameSceneUi(scene, *controller, *menus, options.devTools);
}

} // namespace Tovaro
