#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

// A one-line text entry (a pet's name). Pressing it starts editing: SDL text input starts, so
// a phone shows its keyboard, and a caret blinks after the text; typed letters are added
// while they fit the character limit, counted in UTF-16 code units (an emoji counts two);
// backspace removes a whole letter or emoji (a joined one too). Return, or a press elsewhere, ends
// editing.
class InputField final : public Selectable {
public:
    static constexpr double kCaretBlinkSeconds = 0.5;  // half a blink period, unscaled seconds

    Text* textComponent = nullptr;               // the label that shows the text
    Graphic* placeholder = nullptr;              // shown while the text is empty
    int characterLimit = 0;                      // UTF-16 code units; 0 for no limit
    UIEvent<const std::string&> onValueChanged;  // after every change of the text
    UIEvent<const std::string&> onEndEdit;       // when editing ends

    const std::string& text() const { return m_text; }
    // Sets the text, cut to the character limit; listeners hear of a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Fits(const std::string& text) const;
    bool TypeText(const std::string& typed);
    void Changed();
    void ShowText();
    void ShowCaret();

    std::string m_text;
    bool m_focused = false;
    double m_focusTime = 0;
};

}  // namespace engine::ui
