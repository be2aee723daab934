/*
 * Edits one line of text held as UTF-8, with typed characters going on its end. Typing and pasting
 * go through Insert, which decodes to code points, passes each one to Validate and gives the
 * result to Apply; Apply enforces the length limit, stores the value, refreshes the display and
 * notifies. Focus is shared with EventSystem: selecting the field starts an edit, and deselecting
 * it ends one through EndEdit. Update reads the keyboard only while the field is focused.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length. Bytes C3 A9 have length 2: 0xC3 & 0x1F is 3,
        // and 3 << 6 joined with 0x29 is 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i; // a stray byte is dropped rather than kept as broken text
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2)
                ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still found.
        i += ok ? len : 1;
        if (ok)
            out += cp;
    }
    return out;
}

// The inverse of Decode: 0x20AC becomes the bytes E2 82 AC.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters beyond ASCII (accented names) count as letters.
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

} // namespace

// Returns the character to store, possibly changed, or 0 to reject it. cur is the text it would be
// appended to, so rules about position look at whether cur is empty or how it ends.
char32_t InputField::Validate(ContentType type, const std::u32string& cur, char32_t c) {
    if (c < 0x20 || c == 0x7F)
        return 0; // control characters never enter a one-line field
    switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
        return c;
    case ContentType::IntegerNumber:
        if (IsDigit(c))
            return c;
        return (c == '-' && cur.empty()) ? c : 0;
    case ContentType::DecimalNumber:
        if (IsDigit(c))
            return c;
        if (c == '-' && cur.empty())
            return c;
        // Either separator is kept as typed, but only one in total: after "1,5" both are refused.
        if ((c == '.' || c == ',') && cur.find(U'.') == std::u32string::npos &&
            cur.find(U',') == std::u32string::npos)
            return c;
        return 0;
    case ContentType::Pin:
        return IsDigit(c) ? c : 0;
    case ContentType::Alphanumeric:
        return (IsDigit(c) || IsAsciiLetter(c)) ? c : 0;
    case ContentType::Name: {
        // Treating an empty field as if a space came before capitalises the first letter, so "anna
        // lee" is stored as "Anna Lee".
        const char32_t prev = cur.empty() ? U' ' : cur.back();
        if (c == ' ')
            return (cur.empty() || prev == ' ') ? 0 : c;
        if (c == '\'' || c == '-')
            return (cur.empty() || prev == ' ' || prev == '\'' || prev == '-') ? 0 : c;
        if (!IsLetter(c))
            return 0;
        // Each word starts with a capital, the rest as typed.
        if (prev == ' ' && c >= 'a' && c <= 'z')
            return c - 'a' + 'A';
        return c;
    }
    case ContentType::EmailAddress: {
        if (IsDigit(c) || IsAsciiLetter(c))
            return c;
        if (c == '@')
            return cur.find(U'@') == std::u32string::npos ? c : 0;
        static const std::u32string allowed = U"!#$%&'*+-/=?^_`{|}~.";
        return allowed.find(c) != std::u32string::npos ? c : 0;
    }
    }
    return 0;
}

void InputField::SetText(std::string_view text) {
    Apply(std::string(text), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Apply(std::string(text), false);
}

// Limits the length in code points but does not call Validate, so text set from code may hold
// characters that typing would refuse.
void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0) {
        std::u32string u = Decode(text);
        if (static_cast<int>(u.size()) > characterLimit) {
            u.resize(characterLimit);
            text = Encode(u);
        }
    }
    if (text == value) {
        Refresh();
        return;
    }
    value = std::move(text);
    Refresh();
    if (notify)
        onValueChanged.Invoke(value);
}

void InputField::Insert(std::string_view typed) {
    std::u32string cur = Decode(value);
    bool changed = false;
    // Each character is checked against the text built so far: "1.2.3" typed into an empty decimal
    // field gives "1.23", with one notification for the whole batch.
    for (char32_t c : Decode(typed)) {
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit)
            break;
        if (char32_t v = Validate(contentType, cur, c)) {
            cur += v;
            changed = true;
        }
    }
    if (changed)
        Apply(Encode(cur), true);
}

void InputField::Backspace() {
    std::u32string cur = Decode(value);
    if (cur.empty())
        return;
    cur.pop_back();
    Apply(Encode(cur), true);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        ActivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    // A field that was not interactable when selected is selected but not focused. SetSelected
    // would return early for it, so OnSelect is called directly.
    if (EventSystem::Selected() != this)
        EventSystem::SetSelected(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    // Going through EventSystem clears the selection and comes back as OnDeselect; the second
    // branch covers a focus left over after EventSystem::Reset.
    if (EventSystem::Selected() == this)
        EventSystem::SetSelected(nullptr);
    else if (focused)
        EndEdit();
}

void InputField::OnSelect() {
    if (focused || !IsInteractable())
        return;
    focused = true;
    focusTime = Time::unscaledTime();
}

void InputField::OnDeselect() {
    if (focused)
        EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that deactivates the field does not end the edit
    // twice.
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused)
        DeactivateInputField();
}

void InputField::Update() {
    if (!focused)
        return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(Key::Return)) {
        // Submitting comes first; the deactivation that follows raises onEndEdit as well.
        onSubmit.Invoke(value);
        DeactivateInputField();
        return;
    }
    // A read-only field takes the focus (so it can be selected and copied) but never changes.
    if (readOnly)
        return;
    if (!Input::inputString().empty())
        Insert(Input::inputString());
    if (Input::GetKeyDown(Key::Paste)) {
        std::string pasted = Input::GetClipboard();
        // Validate drops control characters, so without this step two pasted lines "a" and "b"
        // would become "ab" instead of "a b".
        for (char& c : pasted)
            if (c == '\n' || c == '\r' || c == '\t')
                c = ' ';
        Insert(pasted);
    }
    if (Input::GetKeyDown(Key::Backspace))
        Backspace();
}

void InputField::LateUpdate() {
    // Gaining or losing focus does not refresh the display itself; the placeholder catches up
    // here.
    Refresh();
}

bool InputField::CaretVisible() const {
    if (!focused || readOnly)
        return false;
    if (caretBlinkRate <= 0)
        return true;
    // Time counts from the moment of focus, so the caret starts visible; at rate 2 it shows for
    // 0.25 s and then hides for 0.25 s.
    const double t = Time::unscaledTime() - focusTime;
    return std::fmod(t * caretBlinkRate, 1.0) < 0.5;
}

void InputField::Refresh() {
    if (textComponent) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        textComponent->richText = false;
        // Masking writes one star per code point, so an accented letter of two bytes still shows
        // as one.
        textComponent->text = masked ? std::string(Decode(value).size(), '*') : value;
    }
    if (placeholder)
        placeholder->sceneObject()->SetActive(value.empty() && !focused);
}

} // namespace Engine
