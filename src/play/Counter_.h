// One HUD label of the level screen; the name of its scene object chooses what it shows. The "Limit"
// label also runs the countdown of time levels.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine

namespace Kit {
struct LevelData;
struct TargetGoal;
} // namespace Kit

namespace Tovaro {

class Counter_ : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txt;
    int idTextLevel = 0;
    int idWaitMode = 0;
    float lastTime = 0;
    bool alert = false;
    std::shared_ptr<Kit::LevelData> _thisLevelData;
    Engine::Ref<Engine::SceneObject> _targetGui;
    Engine::Ref<Engine::Image> _image;
    std::string _spriteName;
    bool _getTargetObject = false;
    bool isInicialized = false;
    std::string timeOutSound = "timeOut";

    // Falls back to the controller's level data when unset.
    Kit::LevelData* ThisLevelData() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // The "Limit" label follows the rules at every frame, so a granted continue never shows 0.
    void LateUpdate() override;

    // The text for the label's kind now; the label's own text for names without a kind.
    std::string TextForKind() const;
    // One refresh of text and colours.
    void Refresh();
    // One tick of the countdown; false once the map is shown.
    bool CountdownTick();

    static std::string MinutesSeconds(int limit);
    // The icon that stands for a goal beside its target count: the candy to collect, a block, an ingredient,
    // or a star for a score.
    static std::shared_ptr<Engine::Sprite> TargetIcon(const Kit::TargetGoal& goal);
    // The name of that icon's sprite.
    static std::string TargetSpriteName(const Kit::TargetGoal& goal);

private:
    void Inicialize();
    Engine::Routine RefreshRoutine();
    Engine::Routine Countdown();
    void ApplyLimitColours(const Kit::LevelData& level, int limit);
    std::string TargetCount() const;
};

} // namespace Tovaro
