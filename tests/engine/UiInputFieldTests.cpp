// The name field: focus and the phone keyboard, the character limit in UTF-16 code units,
// backspace and the end of editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Utf16.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::InputField;

// The tests drive one input field with simulated taps, typed text and keys, each helper running a
// frame, and then compare its text, its focus and SDL's text input state. The listeners added in
// SetUp append to changes and ended, so the number and order of notices are checked as well as the
// final text. Focus has to come before Type or Key, because only a focused field takes input.
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 code units

class UiInputField : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* o = Element("petInput", 100, 400, 300, 60);
        o->AddComponent<engine::ui::Image>();
        field = o->AddComponent<InputField>();
        label = Element("petName", 0, 0, 300, 60, o)->AddComponent<engine::ui::Text>();
        placeholder = Element("hint", 0, 0, 300, 60, o)->AddComponent<engine::ui::Text>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->characterLimit = 10;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // One frame runs over the new objects before a test sends its first input.
        Frame();
    }
    void TearDown() override {
        UiFixture::TearDown();
        // SDL keeps the text input state for the whole process, so it would outlast the fixture
        // and leak into the next test.
        SDL_StopTextInput();
    }
    void Type(const std::string& utf8) { Frame({test::TextTyped(utf8)}); }
    void Key(SDL_Keycode key) { Frame({test::KeyDown(key)}); }
    // The field covers pixels x 100..400, y 500..560, so this point is on it, while the (500, 100)
    // used to leave it is not.
    void Focus() { Tap(150, 530); }

    InputField* field = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Text* placeholder = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(UiInputField, PressingTheFieldStartsTextInputAndPressingElsewhereEndsIt) {
    // SDL can have text input switched on from the start on platforms without a screen keyboard;
    // stopping it here proves that the field itself turns it on later.
    SDL_StopTextInput();
    Type("x");
    EXPECT_EQ(field->text(), "");  // typing reaches only a focused field

    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(label->caretVisible());
    Type("Rex");
    EXPECT_EQ(label->text, "Rex");
    EXPECT_FALSE(placeholder->enabled());

    Tap(500, 100);  // beside the field
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(label->caretVisible());
    EXPECT_EQ(ended, (std::vector<std::string>{"Rex"}));
    Type("y");
    EXPECT_EQ(field->text(), "Rex");
}

TEST_F(UiInputField, ReturnEndsEditingAndAPressEditsAgain) {
    Focus();
    Type("Tom");
    Key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Tom"}));
    Focus();
    EXPECT_TRUE(field->isFocused());
    // Focusing again keeps the old text and puts new letters after it: "Tom" and "my" give
    // "Tommy".
    Type("my");
    EXPECT_EQ(field->text(), "Tommy");
}

TEST_F(UiInputField, TheLimitCountsUtf16UnitsAndRefusesTheEleventh) {
    // Eight letters and an emoji make 8 + 2 = 10 units, so the "x" is refused. Nine letters and an
    // emoji would make 11, so the emoji is refused whole rather than split, and "j" still fits as
    // the tenth. Thirteen letters arriving in one event are cut to the first ten, not refused
    // together.
    struct LimitCase {
        const char* what;
        std::vector<std::string> typed;  // one entry per frame
        std::string expected;
    } cases[] = {
        {"ten letters, the eleventh refused", {"abcdefghij", "k"}, "abcdefghij"},
        {"an emoji counts two", {"abcdefgh", kGrin, "x"}, "abcdefgh" + kGrin},
        {"an emoji that would be the tenth and eleventh unit is refused, a letter still fits",
         {"abcdefghi", kGrin, "j"},
         "abcdefghij"},
        {"five emoji fill the field",
         {kGrin + kGrin + kGrin + kGrin + kGrin, kGrin},
         kGrin + kGrin + kGrin + kGrin + kGrin},
        {"Cyrillic letters count one each", {"Барсик-Мурзик"}, "Барсик-Мур"},
    };
    for (const LimitCase& c : cases) {
        // All rows share one field, so the text of the row before has to go first.
        field->SetText("");
        Focus();
        for (const std::string& t : c.typed)
            Type(t);
        EXPECT_EQ(field->text(), c.expected) << c.what;
        EXPECT_LE(engine::Utf16Length(field->text()), 10u) << c.what;
        Tap(500, 100);
    }
}

TEST_F(UiInputField, BackspaceRemovesAWholeLetterOrEmoji) {
    Focus();
    Type("Ab" + kGrin);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "Ab");
    Type("ż");
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);  // on an empty field: nothing
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    // Seven inputs give six notices, because the last backspace finds the field empty and changes
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ab" + kGrin, "Ab", "Abż", "Ab", "A", ""}));
}

TEST_F(UiInputField, SetTextIsCutToTheLimitAndTellsTheListeners) {
    field->SetText("Maximilianus");
    // Twelve letters are cut to ten, and the listeners hear the cut text, not the one passed in.
    EXPECT_EQ(field->text(), "Maximilian");
    EXPECT_EQ(label->text, "Maximilian");
    field->SetText("Maximilian");  // unchanged: no notice
    field->SetText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"Maximilian", ""}));
    field->SetTextWithoutNotify("Rex");
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(label->text, "Rex");
}

TEST_F(UiInputField, HidingTheFieldWhileEditingStopsTextInput) {
    Focus();
    ASSERT_TRUE(SDL_IsTextInputActive());
    field->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Hiding the field counts as the end of editing and is announced once.
    EXPECT_EQ(ended.size(), 1u);

    field->gameObject().SetActive(true);
    Focus();
    scene->Destroy(&field->gameObject());
    Frame();
    // The field is gone after the frame, so only SDL's state can still be asked, not the field
    // pointer.
    EXPECT_FALSE(SDL_IsTextInputActive());
    Tap(500, 100);  // nothing left to deselect
}

TEST_F(UiInputField, ANonInteractableFieldCannotBeEdited) {
    field->interactable = false;
    Focus();
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
