// A one-line text input: focus by click, typing, backspace, paste, a character limit, content types,
// read-only.
#pragma once

#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    // Where the text (or the masked text of passwords and PINs) is shown, and the hint shown while empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    ContentType contentType = ContentType::Standard;
    // In characters (UTF-8 code points); 0 is no limit.
    int characterLimit = 0;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;

    Event<std::string> onValueChanged;
    // When editing ends: focus lost, Return, or Escape.
    Event<std::string> onEndEdit;
    // Return pressed while editing, before onEndEdit.
    Event<std::string> onSubmit;

    const std::string& text() const { return value; }
    // Sets the text as it is (code may set what typing could not), cut to the character limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the caret is in its visible half of the blink, for drawing.
    bool CaretVisible() const;

    // What typing one more character c after `current` gives: c itself, c changed (Name capitalises), or
    // nothing (0) when the content type refuses it.
    static char32_t Validate(ContentType type, const std::u32string& current, char32_t c);

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(std::string text, bool notify);
    void Insert(std::string_view typed);
    void Backspace();
    void EndEdit();
    void Refresh();

    std::string value;
    bool focused = false;
    double focusTime = 0;
};

} // namespace Engine
