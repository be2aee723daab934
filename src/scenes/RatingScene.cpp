#include "src/scenes/RatingScene.h"

#include "common/ServicePaths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "src/core/BuildSettings.h"
#include "src/play/LevelManager.h"
#include "src/rating/NewRateUs.h"
#include "src/rating/RateUsManager.h"
#include "src/rating/RateUsModal.h"
#include "src/rating/RemoteRateEvery.h"

namespace Tovaro {

namespace {

// Over the map's popups (the daily reward) and the settings pages, under the status warning.
constexpr int kRatingSortingOrder = 15;

Engine::SceneObject* RatingCanvas(Engine::Scene& scene, const char* name) {
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, name);
    canvas->sortingOrder = kRatingSortingOrder;
    return canvas->sceneObject();
}

} // namespace

void ComposeRating(Engine::Scene& scene) {
    scene.CreateObject("RemoteRateEvery")->AddComponent<Rating::RemoteRateEvery>();

    Engine::SceneObject* content = RatingCanvas(scene, "RateUs");
    auto* manager = scene.CreateObject("RateUsManager")->AddComponent<Rating::RateUsManager>();
    manager->rateUsModal = Rating::RateUsModal::BuildTemplate;
    manager->content = content;

    Engine::SceneObject* root = RatingCanvas(scene, "NewRateUs");
    const std::string survey =
        BuildSettings::Instance().siteHost + Common::ServicePaths::kRateUsSurvey + "?type=research";
    Rating::NewRateUs* question = Rating::NewRateUs::Build(root, survey);
    // The settings button of this scene's map, which the question hides while it is shown.
    question->settings = scene.FindByPath("Settings");
    // Components wake once the scene is composed, so the level manager is found, not read from THIS.
    for (Engine::SceneObject* object : scene.GetRootObjects())
        if (auto* levels = object->GetComponentInChildren<LevelManager>(true)) {
            levels->showRateQuestion = [] {
                if (Rating::NewRateUs* q = Rating::NewRateUs::Instance.Get())
                    q->ShowQuestionRate();
            };
            break;
        }
}

} // namespace Tovaro
