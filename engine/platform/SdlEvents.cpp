/*
 * Drains SDL's event queue and translates what the engine understands into Input events, while
 * focus and background changes go out through the AppNotices callbacks. Pointer positions are
 * flipped against the frame height, so the device passed to Pump must be the one whose window
 * sends the events. The clipboard is joined separately: UseSystemClipboard hands Input one
 * function that reads SDL's clipboard and one that writes it.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlRenderDevice.h"

namespace Engine {

void SdlEvents::UseSystemClipboard() {
    Input::SetClipboardHandlers(
        [] {
            // SDL allocates this text and the caller must free it, so it is copied into a string
            // first; a null result becomes an empty string.
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

bool SdlEvents::Pump(const SdlRenderDevice& device, const AppNotices& notices) {
    bool open = true;
    // Height for turning SDL's y down into y up: in a frame 720 high, a click at y 100 is pushed
    // as 620.
    const float h = static_cast<float>(device.Height());
    // With a logical size on the window renderer, mouse coordinates arrive in frame pixels, y down.
    auto at = [&](float x, float y) { return Vector2(x, h - y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (notices.focus)
                    notices.focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                if (notices.pause)
                    notices.pause(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
                break;
            default:
                break;
            }
            break;
        // These end in the same pause callback as minimising and restoring, and nothing here
        // filters out a repeated state.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (notices.pause)
                notices.pause(e.type == SDL_APP_WILLENTERBACKGROUND);
            break;
        case SDL_QUIT:
            // The loop goes on after a quit request, so events queued behind it still reach Input.
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::Push({InputEvent::Type::PointerDown,
                             at(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::Push({InputEvent::Type::PointerUp,
                             at(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            Input::Push({InputEvent::Type::PointerMove,
                         at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_MOUSEWHEEL: {
            InputEvent wheel;
            wheel.type = InputEvent::Type::Scroll;
            // A flipped wheel reports both axes negated, so -1 becomes 1 again. The position field
            // carries scroll steps here, not a place, and so skips the y flip.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel.position =
                Vector2(static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip);
            Input::Push(wheel);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent t;
            t.type = InputEvent::Type::Text;
            t.text = e.text.text;
            Input::Push(t);
            break;
        }
        case SDL_KEYDOWN: {
            InputEvent k;
            k.type = InputEvent::Type::KeyDown;
            // Typed characters come through SDL_TEXTINPUT, so only editing keys and paste are
            // mapped. Any other key meets the break in the last else, which leaves the switch
            // before the push. Auto-repeats are not filtered: a held Backspace keeps deleting.
            const auto sym = e.key.keysym.sym;
            const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
                k.key = Key::Return;
            else if (sym == SDLK_BACKSPACE)
                k.key = Key::Backspace;
            else if (sym == SDLK_ESCAPE)
                k.key = Key::Escape;
            else if (sym == SDLK_TAB)
                k.key = Key::Tab;
            else if (sym == SDLK_LEFT)
                k.key = Key::Left;
            else if (sym == SDLK_RIGHT)
                k.key = Key::Right;
            else if (sym == SDLK_DELETE)
                k.key = Key::Delete;
            else if (sym == SDLK_HOME)
                k.key = Key::Home;
            else if (sym == SDLK_END)
                k.key = Key::End;
            else if (ctrl && sym == SDLK_v)
                k.key = Key::Paste;
            else
                break;
            Input::Push(k);
            break;
        }
        default:
            break;
        }
    }
    return open;
}

} // namespace Engine
