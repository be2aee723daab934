/*
 * Fills the promotion panel from the game whose index is stored under "GameAdvertising", then
 * steps through its pictures. OnEnable copies the game's pictures and package into all_sprites and
 * packageName; SlideShow moves index and ShowPicture puts that entry on the image. OpenUrl does
 * nothing while packageName is empty.
 */
#include "src/ads/ModalMeetOtherGames.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovaro::Ads {

void ModalMeetOtherGames::OnEnable() {
    index = 0;
    all_sprites.clear();
    packageName.clear();
    const int chosen = Engine::PlayerPrefs::GetInt("GameAdvertising", 0);
    // With 3 games only 0 to 2 pass. Otherwise the texts are cleared and the picture hidden, so
    // nothing of an earlier game stays on the panel.
    if (!advertisingInternal || chosen < 0 ||
        static_cast<size_t>(chosen) >= advertisingInternal->gamesAdvertisings.size()) {
        Engine::Log::Warning("GameAdvertising " + std::to_string(chosen) + " names no promoted game");
        if (Engine::Text* t = txt_header.Get())
            t->text.clear();
        if (Engine::Text* t = txt_mensagem.Get())
            t->text.clear();
        ShowPicture();
        return;
    }
    const GamesAdvertising& game = advertisingInternal->gamesAdvertisings[static_cast<size_t>(chosen)];
    all_sprites = game.prints;
    if (Engine::Text* t = txt_mensagem.Get())
        t->text = game.message;
    if (Engine::Text* t = txt_header.Get())
        t->text = game.nameGame;
    packageName = game.packageName;
    ShowPicture();
}

void ModalMeetOtherGames::ShowPicture() {
    Engine::Image* image = imageModal.Get();
    if (!image)
        return;
    // Also guards the indexing below, since index is 0 even when the list is empty.
    const bool any = !all_sprites.empty();
    image->sceneObject()->SetActive(any);
    if (any)
        image->sprite = all_sprites[static_cast<size_t>(index)];
}

void ModalMeetOtherGames::SlideShow(int next) {
    if (all_sprites.empty()) {
        Engine::Log::Info("INDEX:::: no screenshots");
        return;
    }
    index += next;
    // Overshoot goes to the opposite end, not by remainder: with 4 pictures, 3 + 1 gives 0, 0 - 1
    // gives 3, and 3 + 2 also gives 0.
    if (index >= static_cast<int>(all_sprites.size()))
        index = 0;
    if (index < 0)
        index = static_cast<int>(all_sprites.size()) - 1;
    Engine::Log::Info("INDEX:::: " + std::to_string(index));
    ShowPicture();
}

void ModalMeetOtherGames::OpenUrl() {
    if (packageName.empty())
        return;
    Engine::Device::Current().OpenURL("market://details?id=" + packageName);
}

} // namespace Tovaro::Ads
