// Fills a UI image with a picture downloaded from a URL, showing a spinner in it while the download runs.
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Tovaro::Networking {

// No scene composes this yet; the redemption scene will, for its product pictures.
class ChargeImage : public Engine::Component {
public:
    // Plays (true) or stops (false) the spinner animation; wired where the scene is composed.
    std::function<void(bool play)> loadAnimation;
    std::shared_ptr<Engine::Sprite> spinImage;
    // Taken from the same scene object when the component is created.
    Engine::Image* image = nullptr;
    float rotation = 0;

    void Awake() override;

    // The download runs on the static runner; if this component is gone when it ends, nothing is touched.
    void LoadImage(const std::string& url);

private:
    void ShowSpinner();
    void HideSpinner();
};

} // namespace Tovaro::Networking
