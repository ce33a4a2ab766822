// Hits, clicks, toggles and drags of the interface, fed through engine::Input as the main loop
// feeds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;

// Stands in for the room's input reader: a press counts for the room only when the pointer
// is not over the interface.
class RoomProbe final : public engine::Component {
public:
    // Tests compare this running total after each tap, so one stray press shows up in a later
    // check too.
    int pressesSeen = 0;

protected:
    void Update() override {
        // Both questions are asked in the same Update, so a press that lands on the interface
        // fails the second one and is not counted.
        if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverUI()) ++pressesSeen;
    }
};

// Writes down the drag notices it receives.
class DragRecorder final : public engine::Component, public engine::ui::DragHandler {
public:
    std::vector<std::string> calls;
    // Note adds to both lists together, so the position at an index belongs to the notice at the
    // same index.
    std::vector<Vector2> positions;
    void OnBeginDrag(const engine::ui::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const engine::ui::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const engine::ui::PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, const engine::ui::PointerEventData& d) {
        calls.push_back(what);
        positions.push_back(d.position);
    }
};

class UiPointer : public uitest::UiFixture {
protected:
    // A button of 200 x 100 units whose bottom-left corner is at canvas (100, 400): on the
    // 540 x 960 screen it covers pixels x 100..300, y 460..560.
    Button* MakeButton(GameObject* parent = nullptr, const std::string& name = "button") {
        GameObject* o = Element(name, 100, 400, 200, 100, parent);
        // The Image makes the rectangle a hit target, since its raycastTarget is on unless a test
        // turns it off.
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        // Each button made here adds to the same counter; a test that must tell two buttons apart
        // gives the other one its own.
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    int clicks = 0;
};

TEST_F(UiPointer, OnlyElementsThatCatchHitsCountAsPointerOverUI) {
    MakeButton();
    auto* label = Element("label", 350, 400, 100, 100)->AddComponent<engine::ui::Text>();
    label->text = "Gold";
    // Still drawn, but switched off as a hit target, unlike the next two, which are hidden as a
    // whole object or as a single component.
    Element("decor", 0, 0, 100, 100)->AddComponent<Image>()->raycastTarget = false;
    auto* hiddenPanel = Element("hidden", 0, 700, 540, 100);
    hiddenPanel->AddComponent<Image>();
    hiddenPanel->SetActive(false);
    auto* disabled = Element("disabled", 0, 800, 540, 100)->AddComponent<Image>();
    disabled->SetEnabled(false);

    struct PointCase {
        // The left and top edges belong to an element and the right edge does not: a button of 200
        // pixels from x 100 takes 100 to 299, so 300 misses it.
        Vector2 point;
        bool overUI;
        const char* what;
    } cases[] = {
        {{150, 500}, true, "on the button"},
        {{100, 460}, true, "the button's top-left pixel"},
        {{300, 500}, false, "just right of the button"},
        {{150, 561}, false, "just below the button"},
        {{400, 500}, false, "on a label"},
        {{50, 900}, false, "on an image that is no hit target"},
        {{50, 200}, false, "on an inactive panel"},
        {{50, 100}, false, "on a disabled image"},
    };
    for (const PointCase& c : cases) {
        // The question goes through Input, as room code asks it, and straight to the canvas, and
        // both must agree.
        EXPECT_EQ(Input::IsPointerOverUI(c.point), c.overUI) << c.what;
        EXPECT_EQ(canvas().IsPointerOverUI(c.point), c.overUI) << c.what;
    }
}

TEST_F(UiPointer, APressOnAButtonNeverReachesTheRoom) {
    MakeButton();
    auto* room = scene->CreateGameObject("room")->AddComponent<RoomProbe>();
    Frame();  // the probe starts

    Press(150, 500);
    // This holds for the current frame only, so it is read before Release runs the next one.
    EXPECT_TRUE(canvas().ConsumedPressThisFrame());
    Release(150, 500);
    EXPECT_EQ(room->pressesSeen, 0);
    EXPECT_EQ(clicks, 1);

    // Nothing of the interface lies at x 400, so this press must reach the room and leave the
    // button's count alone.
    Press(400, 500);
    EXPECT_FALSE(canvas().ConsumedPressThisFrame());
    Release(400, 500);
    EXPECT_EQ(room->pressesSeen, 1);
    EXPECT_EQ(clicks, 1);
}

// A room object whose press opens a view, as a pencil opens the style list.
class OpensAView final : public engine::Component {
public:
    GameObject* view = nullptr;

protected:
    void Update() override {
        // The view becomes active in the middle of the frame that carries the press, so the
        // interface suddenly has an element under a pointer that is already down.
        if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverUI()) view->SetActive(true);
    }
};

TEST_F(UiPointer, APressTheRoomTookDoesNotAlsoReachTheViewItOpened) {
    Button* background = MakeButton();  // the view's background, under the pointer
    // Hidden at first, the button catches nothing, and the first press goes to the pencil.
    background->gameObject().SetActive(false);
    auto* opener = scene->CreateGameObject("pencil")->AddComponent<OpensAView>();
    opener->view = &background->gameObject();
    Frame();
    Press(150, 500);
    // The view now lies under the pointer, but its button never received the press, so the release
    // alone must not click it.
    Release(150, 500);
    EXPECT_TRUE(background->gameObject().activeSelf()) << "the press opened the view";
    EXPECT_EQ(clicks, 0) << "and its release did not click the view's background";
    Press(150, 500);
    Release(150, 500);
    EXPECT_EQ(clicks, 1) << "the next tap is the view's";
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Step {
        enum Kind { Press, Move, Release, TapInOneFrame, Repress } kind;
        Vector2 at;
    };
    // The first button covers y 460..560 and the other one y 660..760, both over x 100..300, so
    // "off" at x 450 misses both.
    const Vector2 on{150, 500}, off{450, 500}, onButOther{200, 700};
    // A click is decided at the release: the button under the pointer must be the one that was
    // pressed, and the path in between does not matter. Sliding off and back therefore still
    // clicks, while ending on the other button clicks neither.
    struct ClickCase {
        const char* what;
        std::vector<Step> steps;
        int clicksA, clicksB;
    } cases[] = {
        {"press and release on it", {{Step::Press, on}, {Step::Release, on}}, 1, 0},
        {"pressed and released within one frame", {{Step::TapInOneFrame, on}}, 1, 0},
        {"released beside it", {{Step::Press, on}, {Step::Move, off}, {Step::Release, off}}, 0, 0},
        {"pressed beside it, released on it",
         {{Step::Press, off}, {Step::Move, on}, {Step::Release, on}},
         0,
         0},
        {"slid off and back before the release",
         {{Step::Press, on}, {Step::Move, off}, {Step::Move, on}, {Step::Release, on}},
         1,
         0},
        {"pressed on one button, released on another",
         {{Step::Press, on}, {Step::Move, onButOther}, {Step::Release, onButOther}},
         0,
         0},
        {"two taps",
         {{Step::Press, on}, {Step::Release, on}, {Step::Press, on}, {Step::Release, on}},
         2,
         0},
    };
    for (const ClickCase& c : cases) {
        SetUp();
        // The counter is a member of the test object and SetUp does not reset it, so clicks of the
        // row before would be added to this one.
        clicks = 0;
        MakeButton();
        int clicksB = 0;
        auto* other = Element("other", 100, 200, 200, 100);
        other->AddComponent<Image>();
        other->AddComponent<Button>()->onClick.AddListener([&] { ++clicksB; });
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Press:
                    Press(s.at.x, s.at.y);
                    break;
                case Step::Move:
                    MoveTo(s.at.x, s.at.y);
                    break;
                case Step::Release:
                    Release(s.at.x, s.at.y);
                    break;
                case Step::TapInOneFrame:
                    // Both button events arrive in a single frame, as with a very quick tap. A
                    // reader that only looks at whether the button is down when the frame ends
                    // would miss it.
                    Frame({uitest::MouseMove(s.at.x, s.at.y),
                           uitest::MouseButton(true, s.at.x, s.at.y),
                           uitest::MouseButton(false, s.at.x, s.at.y)});
                    break;
                case Step::Repress:
                    Frame({uitest::MouseButton(false, s.at.x, s.at.y),
                           uitest::MouseButton(true, s.at.x, s.at.y)});
                    break;
            }
        }
        // One more frame without input lets a click that comes late or twice show in the counts.
        Frame();
        EXPECT_EQ(clicks, c.clicksA) << c.what;
        EXPECT_EQ(clicksB, c.clicksB) << c.what;
    }
}

TEST_F(UiPointer, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
    Button* button = MakeButton();
    int first = 0, second = 0;
    // The token names this one listener, so it can be removed without touching the others.
    auto token = button->onClick.AddListener([&] { ++first; });
    button->onClick.AddListener([&] { ++second; });
    Tap(150, 500);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    button->onClick.RemoveListener(token);
    Tap(150, 500);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // This also drops the listener MakeButton added, so clicks stays at 2 from here on.
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    Tap(150, 500);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 2);

    // A listener added from inside a click runs from the next click on.
    int late = 0;
    // The first tap only adds the inner listener. The second tap runs that one and adds another,
    // which must wait in its turn, so late is 1 and not 2. Calling listeners while the list grows
    // must neither run the new one nor lose its place.
    button->onClick.AddListener([&] { button->onClick.AddListener([&] { ++late; }); });
    Tap(150, 500);
    EXPECT_EQ(late, 0);
    Tap(150, 500);
    EXPECT_EQ(late, 1);
}

TEST_F(UiPointer, ANonInteractableButtonIgnoresClicksButStillShieldsTheRoom) {
    Button* button = MakeButton();
    auto* image = button->gameObject().GetComponent<Image>();
    auto* room = scene->CreateGameObject("room")->AddComponent<RoomProbe>();
    button->interactable = false;
    // The disabled tint is checked after a frame has passed with the new setting.
    Frame();
    EXPECT_EQ(image->stateTint().a, button->disabledColor.a);

    Press(150, 500);
    EXPECT_FALSE(button->isPressed());
    Release(150, 500);
    EXPECT_EQ(clicks, 0);
    // The image still catches the press even though its button refuses it; otherwise a tap on a
    // greyed button would act on the room behind it.
    EXPECT_EQ(room->pressesSeen, 0);

    button->interactable = true;
    Press(150, 500);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->stateTint().r, button->pressedColor.r);
    Release(150, 500);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint().r, button->normalColor.r);
}

TEST_F(UiPointer, ToggleFlipsOnEveryClickAndTellsItsListeners) {
    GameObject* o = Element("sound", 100, 400, 200, 100);
    o->AddComponent<Image>();
    auto* check = Element("check", 0, 0, 50, 50, o)->AddComponent<Image>();
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    // The toggle shows its state by enabling and disabling this image component, not the object it
    // sits on.
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // The sequence heard below, false and then true, holds only if the toggle starts switched on.
    ASSERT_TRUE(toggle->isOn());

    Tap(150, 500);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap(150, 500);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    toggle->SetIsOn(true);  // no change, no notice
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 2u);
    toggle->interactable = false;
    Tap(150, 500);
    // The silent call above left the toggle off, so a tap that got through would have switched it
    // on.
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiPointer, APressOnAChildGoesToTheButtonAboveIt) {
    Button* button = MakeButton();
    Element("icon", 10, 10, 50, 50, &button->gameObject())->AddComponent<Image>();
    // The icon covers pixels x 110..160, y 500..550. It has an image to catch the hit but nothing
    // to handle it, so the press climbs to its parent.
    Tap(120, 540);  // on the icon
    EXPECT_EQ(clicks, 1);
}

// A view whose full-screen background closes it: taps outside the content close the view,
// taps on the content (which blocks presses) do not.
TEST_F(UiPointer, ViewBackgroundClosesOnlyOnTapsOutsideItsContent) {
    GameObject* view = scene->CreateGameObject("UIShop");
    view->AddComponent<engine::ui::RectTransform>()->Stretch();
    view->AddComponent<Image>()->color = {0, 0, 0, 0};  // invisible, yet it catches taps
    auto* background = view->AddComponent<Button>();
    // The listener hides the very object whose click is being delivered, so delivery has to cope
    // with its target turning inactive.
    background->onClick.AddListener([view] { view->SetActive(false); });
    GameObject* content = Element("content", 70, 280, 400, 400, view);
    content->AddComponent<Image>();
    // Without the blocker a press on the content would climb to the view's button, as it does from
    // an icon to its button, and close the view.
    content->AddComponent<engine::ui::PointerBlocker>();
    // In pixels the button covers x 220..320, y 600..660, so the tap at (270, 630) hits it before
    // the blocker is reached.
    auto* ok = Element("ok", 150, 20, 100, 60, content);
    ok->AddComponent<Image>();
    ok->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });

    Tap(270, 480);  // on the content
    EXPECT_TRUE(view->activeSelf());
    Tap(270, 630);  // on the OK button inside it
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view->activeSelf());
    Tap(20, 20);  // outside the content
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(Input::IsPointerOverUI({20, 20}));
}

TEST_F(UiPointer, LaterSiblingsAreOnTopForHits) {
    MakeButton(nullptr, "below");
    int aboveClicks = 0;
    // This covers pixels x 150..350, y 410..510 and the one below x 100..300, y 460..560, so (200,
    // 480) lies in both.
    GameObject* above = Element("above", 150, 450, 200, 100);
    above->AddComponent<Image>();
    above->AddComponent<Button>()->onClick.AddListener([&] { ++aboveClicks; });
    Tap(200, 480);  // where both overlap
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(clicks, 0);
    // Sibling order alone decides who is on top, so moving this one to the front of the list puts
    // it underneath.
    above->SetAsFirstSibling();
    Tap(200, 480);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, AMaskKeepsTheHiddenPartOfItsChildrenFromCatchingHits) {
    GameObject* mask = Element("foodMask", 100, 400, 100, 100);
    mask->AddComponent<engine::ui::Mask>();
    // The bar reaches from x 100 to 400, but the mask ends at 200, so x 250 is on the bar and
    // still no hit.
    Element("bar", 0, 0, 300, 100, mask)->AddComponent<Image>();
    EXPECT_TRUE(Input::IsPointerOverUI({150, 500}));
    EXPECT_FALSE(Input::IsPointerOverUI({250, 500}));  // the bar reaches there, the mask does not
}

TEST_F(UiPointer, DragBeginsPastTheThresholdThenFollowsAndEnds) {
    GameObject* food = Element("food", 100, 400, 200, 100);
    food->AddComponent<Image>();
    auto* drag = food->AddComponent<DragRecorder>();
    auto* room = scene->CreateGameObject("room")->AddComponent<RoomProbe>();
    Frame();

    Press(150, 500);
    // Five pixels count as a shaking finger; the next move, 20 pixels away in both directions,
    // starts the drag.
    MoveTo(155, 500);  // within the threshold: no drag yet
    EXPECT_TRUE(drag->calls.empty());
    MoveTo(170, 480);
    MoveTo(400, 300);  // off the element: the drag goes on
    Frame();           // no movement: no drag notice
    Release(420, 250);
    Frame();

    // The move past the threshold gives "begin" and a first "drag" in one frame, and the move to
    // (400, 300) gives the second. The release arrives at a new place, so it sends a last "drag"
    // to (420, 250) before "end". The still frame adds nothing.
    EXPECT_EQ(drag->calls, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}));
    EXPECT_EQ(drag->positions.front(), (Vector2{170, 480}));
    EXPECT_EQ(drag->positions[3], (Vector2{420, 250}));
    EXPECT_EQ(drag->positions.back(), (Vector2{420, 250}));
    EXPECT_EQ(room->pressesSeen, 0);
    // While the food is dragged over the room, the room sees the pointer (to find the pet).
    EXPECT_FALSE(Input::IsPointerOverUI({420, 250}));
}

TEST_F(UiPointer, ADragStartedElsewhereOrOnAPlainButtonSendsNoDragNotices) {
    GameObject* food = Element("food", 100, 400, 200, 100);
    food->AddComponent<Image>();
    auto* drag = food->AddComponent<DragRecorder>();
    Button* button = MakeButton(nullptr, "button");
    // Moved down to pixels y 760..860, the button no longer overlaps the food at y 460..560.
    button->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition = {100, 100};

    Press(150, 800);  // on the button
    // The drag target is chosen at the press, so passing over the food with the pointer already
    // down starts nothing. The button gets no click either, as the release is not on it.
    MoveTo(150, 500);
    Release(150, 500);
    Press(450, 500);  // on nothing
    MoveTo(150, 500);
    Release(150, 500);
    EXPECT_TRUE(drag->calls.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, DraggingAFoodOutOfAPanelCancelsThePanelsClick) {
    GameObject* panel = Element("fridge", 0, 300, 540, 300);
    panel->AddComponent<Image>();
    panel->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    // Positions count from the panel, so the food covers pixels x 100..200, y 460..560, inside the
    // panel's y 360..660.
    GameObject* food = Element("food", 100, 100, 100, 100, panel);
    food->AddComponent<Image>();
    auto* drag = food->AddComponent<DragRecorder>();

    Press(150, 500);
    // Fifty pixels are past the threshold, so the food's drag begins while the pointer is still
    // over the panel.
    MoveTo(150, 450);
    Release(150, 480);  // back over the panel
    EXPECT_EQ(drag->calls.front(), "begin");
    EXPECT_EQ(drag->calls.back(), "end");
    // Press and release both lie over the panel, which would make a click if the drag had not
    // cancelled it.
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, ObjectsDestroyedDuringAPressAreLeftAlone) {
    Button* button = MakeButton();
    GameObject* food = Element("food", 100, 100, 100, 100);
    food->AddComponent<Image>();
    food->AddComponent<DragRecorder>();

    Press(150, 500);
    // The button is destroyed while it holds the press, so the release must find that its target
    // is gone. The button pointer must not be used after the next frame.
    scene->Destroy(&button->gameObject());
    Frame();  // removed at the end of this frame
    Release(150, 500);
    EXPECT_EQ(clicks, 0);

    Press(150, 820);
    // The food covers pixels y 760..860, and this move of 120 pixels starts its drag, so the
    // object is destroyed while dragging and not merely while pressed.
    MoveTo(150, 700);
    scene->Destroy(food);
    Frame();
    MoveTo(150, 600);
    Release(150, 600);  // no notice goes to the removed handler (the sanitizer would tell)
    // Losing the target must not leave the press open: the release still ends it.
    EXPECT_FALSE(canvas().eventSystem().isPressing());
}

TEST_F(UiPointer, TouchesTapButtonsLikeTheMouse) {
    MakeButton();
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window, so pixels are divided by the 540
        // x 960 screen: 150 becomes about 0.278.
        e.tfinger.x = x / 540;
        e.tfinger.y = y / 960;
        return e;
    };
    Frame({finger(SDL_FINGERDOWN, 150, 500)});
    EXPECT_TRUE(canvas().ConsumedPressThisFrame());
    // Two pixels of movement stay within the drag threshold, so this is still a tap.
    Frame({finger(SDL_FINGERMOTION, 152, 502)});
    Frame({finger(SDL_FINGERUP, 152, 502)});
    EXPECT_EQ(clicks, 1);
    Frame({finger(SDL_FINGERDOWN, 150, 500), finger(SDL_FINGERUP, 150, 500)});  // one frame
    Frame();
    EXPECT_EQ(clicks, 2);
    Frame({finger(SDL_FINGERDOWN, 150, 500)});
    // Lifting the finger beside the button gives no click, the same rule as for the mouse.
    Frame({finger(SDL_FINGERUP, 450, 500)});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
