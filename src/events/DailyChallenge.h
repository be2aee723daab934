// The daily challenge of the map: once the map's scene starts it asks the server for today's challenge and,
// for a player past level 1, shows it; accepting opens its link and declining records the refusal, and
// either answer, once the server took it, books the "daily_challenge_" entry.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/events/ResultChallengeData.h"
#include "src/net/URLId.h"

#include "common/EndpointIds.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Events {

class DailyChallenge : public Engine::Component {
public:
    static constexpr const char* gainTypePrefix = "daily_challenge_";

    Engine::Ref<Engine::SceneObject> challengeModal;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<Engine::Text> points;
    LocalizeURL::URLId getChallengeUrl{Common::EndpointIds::kGetChallenge.id};
    LocalizeURL::URLId setAnswerUrl{Common::EndpointIds::kSetChallengeAnswer.id};

    std::optional<ResultChallengeData> resultChallengeData;

    void Start() override;

    void IWantNow();
    void IDontWant();

    // Only web links leave the game: the link is server data and the system opens whatever it is given.
    static bool IsWebLink(const std::string& url);

private:
    Engine::Routine GetChallenge();
    void Answer(bool accepted);
    static Engine::Routine SendAnswer(std::string url, std::string gainType, int granted);
    void Hide();
};

} // namespace Tovaro::Events
