// The map reads the stored stars and progress each time it shows, and the lives and gems every frame.
#include "src/map/MapScreen.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "kit/InitScript.h"
#include "kit/LevelController.h"
#include "src/localization/LookTexts.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/WalletPrefKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovaro {

namespace {

namespace T = Localization::LookTexts;

const Engine::Color kWon{0.98f, 0.45f, 0.62f, 1};
const Engine::Color kCurrent{0.99f, 0.62f, 0.25f, 1};
const Engine::Color kLocked{0.62f, 0.62f, 0.70f, 1};
const Engine::Color kStarGold{1.0f, 0.80f, 0.15f, 1};
const Engine::Color kStarEmpty{1, 1, 1, 0.55f};

// Update calls this every frame, so the label is written only when its text differs. A null label
// is skipped.
void Set(Engine::Text* label, const std::string& text) {
    if (label && label->text != text)
        label->text = text;
}

// Pads both parts to two digits: 125 seconds give m = 2 and s = 5, so "02:05".
std::string MinutesSeconds(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    return std::to_string(m / 10) + std::to_string(m % 10) + ":" + std::to_string(s / 10) +
           std::to_string(s % 10);
}

} // namespace

bool MapScreen::IsOpen(int level) {
    if (level < 1)
        return false;
    // With 7 stored as the last level played, levels up to 8 are open here; level 9 needs stars on
    // level 8.
    if (level == 1 || level <= Engine::PlayerPrefs::GetInt(WalletPrefKeys::LastLevelPlayed) + 1)
        return true;
    // A level opens once the one before it is won (it has stars).
    return Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(level - 1)) > 0;
}

void MapScreen::Choose(int level) {
    if (!IsOpen(level))
        return;
    // The level is stored and saved before the controller is told, so that whatever LevelChosen
    // starts can already read it.
    Engine::PlayerPrefs::SetInt(PlayPrefKeys::OpenLevel, level);
    Engine::PlayerPrefs::Save();
    if (auto* c = Kit::View::LevelController::Current())
        c->LevelChosen();
}

int MapScreen::CurrentLevel() const {
    // Starts at 1, so a map without buttons still gives a valid level.
    int current = 1;
    for (const LevelButton& b : buttons)
        if (IsOpen(b.level))
            current = std::max(current, b.level);
    return current;
}

void MapScreen::Tap(int level) {
    if (IsOpen(level)) {
        Choose(level);
        return;
    }
    if (!notice)
        return;
    notice->text = Localization::Text(T::LockedLevel, {level - 1, level});
    notice->sceneObject()->SetActive(true);
    // Each tap takes a new serial, which outdates the routines still running. With taps at 0 and 2
    // seconds and a 3-second notice, the first routine wakes at 3, finds serial 1 against 2 and
    // leaves the notice; the second hides it at 5.
    StartRoutine(HideNotice(++noticeSerial));
}

Engine::Routine MapScreen::HideNotice(int serial) {
    co_await Engine::WaitForSeconds(noticeSeconds);
    // A later tap restarted the notice; its own routine hides it.
    if (serial == noticeSerial && notice)
        notice->sceneObject()->SetActive(false);
}

void MapScreen::OnEnable() {
    if (notice)
        notice->sceneObject()->SetActive(false);
    Refresh();
    ScrollTo(CurrentLevel());
}

void MapScreen::Update() {
    if (auto* init = Kit::View::InitScript::Instance) {
        Set(gemsLabel, Localization::Count(T::Gems, init->Gems()));
        Set(livesLabel, Localization::Count(T::Lives, init->Lifes()));
        const bool short_ = init->Lifes() < init->CapOfLife;
        if (nextLife && nextLife->activeSelf() != short_)
            nextLife->SetActive(short_);
        // Rounded up, so 59.2 seconds left read "01:00" and "00:00" does not appear while part of
        // a second remains.
        if (short_)
            Set(lifeCountdown, MinutesSeconds(static_cast<int>(std::ceil(init->RestLifeTimer()))));
    }
    bool footerShown = notice && notice->sceneObject()->activeSelf();
    for (const auto& sign : footerSigns)
        footerShown = footerShown || (sign && sign->activeSelf());
    // Taken before SetActive below, as the scroll correction further down must run just once per
    // change and not every frame.
    const bool footerChanged = footer && footer->activeSelf() != footerShown;
    if (footerChanged)
        footer->SetActive(footerShown);
    if (path)
        if (auto* rt = path->GetComponent<Engine::RectTransform>()) {
            // With the default sizes the path ends 20 above the bottom, or 170 while the footer
            // shows.
            const float bottom = footerShown ? pathBottom + footerHeight : pathBottom;
            rt->Stretch(0, 0, bottom, pathTop);
        }
    // The footer takes the bottom of the path's view: the path moves up with it, so the levels at the bottom
    // of the view (the current one, often) stay in sight.
    if (footerChanged && path && path->content && path->viewport) {
        // Measured after Stretch has set the path's new bottom edge. Content shorter than the view
        // gives a range of 0, which keeps the clamp's bounds in order.
        const float range = std::max(0.0f, path->content->sizeDelta.y - path->viewport->CanvasRect().h);
        path->content->anchoredPosition.y = std::clamp(
            path->content->anchoredPosition.y + (footerShown ? footerHeight : -footerHeight), 0.0f, range);
    }
}

void MapScreen::Refresh() {
    const int current = CurrentLevel();
    for (LevelButton& b : buttons) {
        const bool open = IsOpen(b.level);
        const int stars = Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(b.level));
        // An open level without stars gets the current colour, so several buttons may have it; the
        // larger scale below marks just the highest open one.
        if (b.face)
            b.face->color = !open ? kLocked : (stars > 0 ? kWon : kCurrent);
        if (b.button) {
            const float scale = b.level == current ? 1.15f : 1.0f;
            b.button->transform().localScale = {scale, scale, 1};
        }
        if (b.number)
            b.number->color = open ? Engine::Color::White() : Engine::Color{1, 1, 1, 0.7f};
        if (b.lock)
            b.lock->SetActive(!open);
        for (int i = 0; i < 3; ++i)
            if (b.stars[i]) {
                b.stars[i]->sceneObject()->SetActive(open);
                // Two stars won make i = 0 and 1 gold and leave i = 2 pale.
                b.stars[i]->color = i < stars ? kStarGold : kStarEmpty;
            }
    }
}

void MapScreen::ScrollTo(int level) {
    if (!path || !path->content || !path->viewport)
        return;
    for (const LevelButton& b : buttons) {
        if (b.level != level || !b.button)
            continue;
        auto* rt = b.button->GetComponent<Engine::RectTransform>();
        const float contentHeight = path->content->sizeDelta.y;
        // The button's y counts up from the content's bottom, while scrolling counts down from its
        // top. For content 2000 high, a button at y 500 is 1500 from the top; a view of 800 then
        // scrolls to 1500 - 400 = 1100, within the range of 1200. Near either end the clamp wins
        // and the button sits off centre.
        const float fromTop = contentHeight - rt->anchoredPosition.y;
        const float view = path->viewport->CanvasRect().h;
        const float range = std::max(0.0f, contentHeight - view);
        path->content->anchoredPosition.y = std::clamp(fromTop - view / 2, 0.0f, range);
        return;
    }
}

} // namespace Tovaro
