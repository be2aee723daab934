// The promotion panel: the chosen game's name, message and a slide show of its screenshots, and a button that
// opens its page in the store app.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ads/AdvertisingInternal.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Tovaro::Ads {

class ModalMeetOtherGames : public Engine::Component {
public:
    std::shared_ptr<AdvertisingInternalScriptable> advertisingInternal;
    Engine::Ref<Engine::Image> imageModal;
    Engine::Ref<Engine::Text> txt_mensagem;
    Engine::Ref<Engine::Text> txt_header;
    std::vector<std::shared_ptr<Engine::Sprite>> all_sprites;
    std::string packageName;
    int index = 0;

    // Reads the chosen game each time the panel opens.
    void OnEnable() override;
    void OpenUrl();
    void SlideShow(int next);

private:
    void ShowPicture();
};

} // namespace Tovaro::Ads
