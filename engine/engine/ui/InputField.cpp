/*
 * Turns the frame's typed text into edits of one string and mirrors that string to a label, a
 * placeholder and a blinking caret. Being pressed or selected leads to ActivateInputField; while
 * focused, Update adds letters, then handles backspace, then Return. The focus flag guards both
 * ends of editing, so SDL text input starts and stops once per session. Text set by code is cut to
 * the limit, while typed letters beyond it are refused one by one.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Utf16.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRuns.h"

namespace engine::ui {

namespace {
// Counts the byte at i plus the UTF-8 continuation bytes (10xxxxxx) behind it: 1 for "a", 2 for
// "é" (C3 A9). The result is at least 1, so the loop in TypeText advances even over malformed
// bytes.
std::size_t CharLength(const std::string& s, std::size_t i) {
    std::size_t end = i + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        ++end;
    return end - i;
}
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

void InputField::OnDestroy() {
    // Ends SDL text input for a field destroyed in mid-edit; onEndEdit is not raised on this path.
    if (m_focused) SDL_StopTextInput();
    m_focused = false;
    Selectable::OnDestroy();
}

bool InputField::Fits(const std::string& text) const {
    return characterLimit <= 0 || Utf16Length(text) <= std::size_t(characterLimit);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_text = characterLimit > 0 ? Utf16Truncate(text, std::size_t(characterLimit)) : text;
    ShowText();
}

void InputField::SetText(const std::string& text) {
    std::string before = m_text;
    SetTextWithoutNotify(text);
    // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" raises nothing.
    if (m_text != before) onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    // One press can come through both OnPointerDown and OnSelect; the second call stops here and
    // leaves the blink's start time alone.
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_focusTime = Time::unscaledTime;
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
        SDL_FRect r = rt->screenRect();
        SDL_Rect area{int(r.x), int(r.y), int(r.w), int(r.h)};
        SDL_SetTextInputRect(&area);
    }
    SDL_StartTextInput();
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before onEndEdit, so a listener that calls this method again returns at the guard.
    m_focused = false;
    SDL_StopTextInput();
    ShowCaret();
    onEndEdit.Invoke(m_text);
}

// A press on the field edits it again, also when it stayed selected after Return.
void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

// Each letter is taken on its own: one that would pass the limit is refused, a later
// narrower one may still fit. Control characters never enter a one-line name.
bool InputField::TypeText(const std::string& typed) {
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = CharLength(typed, i);
        std::string letter = typed.substr(i, n);
        i += n;
        if (static_cast<unsigned char>(letter[0]) < 0x20 || !Fits(m_text + letter)) continue;
        m_text += letter;
        changed = true;
    }
    return changed;
}

void InputField::Update() {
    if (m_focused && !IsInteractable()) DeactivateInputField();
    if (!m_focused) return;
    bool changed = TypeText(Input::textInput());
    if (Input::GetBackspaceDown() && !m_text.empty()) {
        m_text.erase(TextRuns::LastCharacterStart(m_text));
        changed = true;
    }
    if (changed) Changed();
    // Handled last, so onEndEdit carries the letters typed in the same frame.
    if (Input::GetReturnDown()) DeactivateInputField();
    ShowCaret();
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Invoke(m_text);
}

void InputField::ShowText() {
    if (textComponent) textComponent->text = m_text;
    if (placeholder) placeholder->SetEnabled(m_text.empty());
}

void InputField::ShowCaret() {
    if (!textComponent) return;
    // Counted from the moment of focus, so the caret starts visible: 0.3 s gives 0 (shown), 0.7 s
    // gives 1 (hidden), 1.2 s gives 2 (shown).
    long halfPeriods = long(std::floor((Time::unscaledTime - m_focusTime) / kCaretBlinkSeconds));
    textComponent->SetCaretVisible(m_focused && halfPeriods % 2 == 0);
}

}  // namespace engine::ui
