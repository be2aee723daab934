// The question panel the level-play state machine opens every few levels until the player has answered it
// once: yes opens the kit's rate address, no the site's short survey.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

#include "engine/scene/SceneObject.h"

namespace Tovaro::Rating {

class NewRateUs : public Engine::Component {
public:
    static inline Engine::Ref<NewRateUs> Instance;

    Engine::Ref<Engine::SceneObject> modal;
    // Hidden while the question is shown (the map's settings button); each map scene sets its own.
    Engine::Ref<Engine::SceneObject> settings;
    // siteHost + "/tovaro/rate-us?type=research", set where the scene is composed.
    std::string surveyUrl;

    void Awake() override;
    void OnDestroy() override;

    void ShowQuestionRate();
    void Close();
    void OnYesClick();
    void OnNoClick();

    // Adds the NewRateUs to root (a canvas of its own, which survives scene loads) with its question panel,
    // inactive, at "Question" under it. When one exists already, this one hands it its settings and removes
    // root as it wakes.
    static NewRateUs* Build(Engine::SceneObject* root, std::string surveyUrl);

    static constexpr int questionTextId = 384, yesTextId = 385, noTextId = 386;

private:
    void Answered(const std::string& url);
};

} // namespace Tovaro::Rating
