/*
 * Turns each frame's mouse and touch state into press, release, click, drag and selection calls on
 * interface components. Process drops targets that have left the scene, takes one sample, and
 * passes it to Down, Move and Up, which share m_press from a press until its release. Component
 * pointers are kept beside the handler pointers because the scene lookup and the enabled test work
 * on a Component. Process should run once a frame, as touches are compared with the fingers of the
 * previous call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// The nearest enabled component of type T at or above an object, as the component and as T.
template <class T>
std::pair<Component*, T*> FindUp(GameObject* object) {
    // A disabled match is passed over and the climb goes on, so a press on a button's label
    // reaches the button. A null object yields two nulls.
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled())
                return {c.get(), t};
    return {nullptr, nullptr};
}

// Compares addresses only and never reads through the pointer, so it may be asked about a
// component that is already deleted.
bool InScene(const Scene& scene, const Component* component) {
    auto live = scene.FindObjectsOfType<Component>(true);
    return std::find(live.begin(), live.end(), component) != live.end();
}

bool Ended(Input::TouchPhase phase) {
    return phase == Input::TouchPhase::Ended || phase == Input::TouchPhase::Canceled;
}
}  // namespace

// The mouse is asked before the touches; `where` is left untouched when the result is false.
bool EventSystem::PressBeganThisFrame(Vector2& where) {
    if (Input::GetMouseButtonDown(0)) {
        where = Input::mousePosition();
        return true;
    }
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == Input::TouchPhase::Began) {
            where = Input::GetTouch(i).position;
            return true;
        }
    return false;
}

EventSystem::Sample EventSystem::SampleMouse() const {
    Sample s;
    s.down = Input::GetMouseButtonDown(0);
    s.up = Input::GetMouseButtonUp(0);
    s.held = Input::GetMouseButton(0);
    s.position = Input::mousePosition();
    return s;
}

// The press follows one finger; another finger's touch never moves or ends it.
EventSystem::Sample EventSystem::SampleTouch() {
    Sample s;
    s.touch = true;
    std::vector<long> fingers;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (!Ended(Input::GetTouch(i).phase)) fingers.push_back(Input::GetTouch(i).fingerId);
    if (m_press.active) {
        s.finger = m_press.finger;
        s.position = m_press.lastPosition;
        // Assume the finger has lifted until it is found below: one that vanished without an ended
        // phase then still releases the press, at its last known position.
        s.up = true;
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::Touch t = Input::GetTouch(i); t.fingerId == m_press.finger) {
                s.position = t.position;
                s.up = Ended(t.phase);
                s.held = !s.up;
            }
    } else if (Input::touchCount() > 0) {
        Input::Touch t = Input::GetTouch(0);
        bool seen = std::find(m_lastFingers.begin(), m_lastFingers.end(), t.fingerId) !=
                    m_lastFingers.end();
        s.finger = t.fingerId;
        s.position = t.position;
        // A touch that began and ended within one frame shows only as ended: still a tap.
        s.down = t.phase == Input::TouchPhase::Began || (Ended(t.phase) && !seen);
        s.up = Ended(t.phase);
        s.held = !s.up;
    }
    // Stored on each call, whichever branch ran, so the next frame can tell a new finger from one
    // already down.
    m_lastFingers = std::move(fingers);
    return s;
}

EventSystem::Sample EventSystem::SamplePointer() {
    Sample mouse = SampleMouse();
    bool mouseActive = mouse.down || mouse.up || mouse.held;
    // Sampled even when the mouse wins, because SampleTouch also updates m_lastFingers.
    Sample touch = SampleTouch();
    // A running press stays with the device that began it; otherwise the mouse goes first while
    // its button is in use.
    if (m_press.active) return m_press.touch ? touch : mouse;
    return mouseActive ? mouse : touch;
}

void EventSystem::Process(Scene& scene, bool pressTakenByRoom) {
    // Must come before anything that calls Usable, which reads through the stored pointers.
    DropDeadTargets(scene);
    if (m_selected && !m_selected->isActiveAndEnabled()) SetSelected(nullptr);
    Sample sample = SamplePointer();
    // A press still held with a new press in this frame was released and pressed again.
    if (m_press.active && sample.down) Up(sample.position);
    // A tap that began and ended in one frame has down set and held clear, so it runs Down here
    // and Up below in the same call.
    if (sample.down && !pressTakenByRoom) Down(sample);
    if (!m_press.active) return;
    if (sample.held)
        Move(sample.position);
    else
        Up(sample.position);
}

void EventSystem::DropDeadTargets(Scene& scene) {
    if (!m_press.active) return;
    // The press itself stays active without its target, so the pointer is still followed until
    // release.
    if (m_press.pressComponent && !InScene(scene, m_press.pressComponent)) {
        m_press.pressComponent = nullptr;
        m_press.press = nullptr;
    }
    if (m_press.dragComponent && !InScene(scene, m_press.dragComponent)) {
        m_press.dragComponent = nullptr;
        m_press.drag = nullptr;
    }
}

bool EventSystem::Usable(const Component* component) const {
    return component && component->isActiveAndEnabled();
}

PointerEventData EventSystem::DataAt(Vector2 position) const {
    return {position, m_press.pressPosition, position - m_press.lastPosition};
}

void EventSystem::SetSelected(Selectable* selectable) {
    if (selectable == m_selected) return;
    Selectable* previous = m_selected;
    // Stored before the callbacks run, so selected() already gives the new control inside
    // OnDeselect.
    m_selected = selectable;
    if (previous) previous->OnDeselect();
    if (m_selected) m_selected->OnSelect();
}

// Sends no OnDeselect. It has to run before a selected control is deleted, since Process reads
// m_selected without a scene check.
void EventSystem::Forget(const Selectable* selectable) {
    if (m_selected == selectable) m_selected = nullptr;
    if (m_press.pressComponent == selectable) {
        m_press.pressComponent = nullptr;
        m_press.press = nullptr;
    }
}

void EventSystem::Down(const Sample& sample) {
    m_press = {};
    m_press.active = m_press.eligibleForClick = true;
    m_press.touch = sample.touch;
    m_press.finger = sample.finger;
    m_press.pressPosition = m_press.lastPosition = sample.position;
    GameObject* hit = m_canvas.Raycast(sample.position);
    std::tie(m_press.pressComponent, m_press.press) = FindUp<PointerHandler>(hit);
    std::tie(m_press.dragComponent, m_press.drag) = FindUp<DragHandler>(hit);
    Selectable* pressed = FindUp<Selectable>(hit).second;
    // Pressing empty space or a control that is not interactable clears the selection.
    SetSelected(pressed && pressed->IsInteractable() ? pressed : nullptr);
    if (m_press.press) m_press.press->OnPointerDown(DataAt(sample.position));
}

void EventSystem::Move(Vector2 position) {
    // Built before lastPosition changes, otherwise the delta would be zero.
    PointerEventData data = DataAt(position);
    bool moved = data.delta.SqrMagnitude() > 0;
    m_press.lastPosition = position;
    // Squared lengths avoid a root: a move of (6, 8) gives 36 + 64 = 100, which just reaches the
    // threshold of 10.
    bool farEnough =
        (position - m_press.pressPosition).SqrMagnitude() >= kDragThreshold * kDragThreshold;
    if (!m_press.dragging && Usable(m_press.dragComponent) && farEnough) {
        BeginDrag(data);
        // Ensures a first OnDrag right after OnBeginDrag, even if the pointer rested in this
        // frame.
        moved = true;
    }
    if (m_press.dragging && moved && Usable(m_press.dragComponent)) m_press.drag->OnDrag(data);
}

// A drag that belongs to another element than the press ends the press: no click follows.
void EventSystem::BeginDrag(const PointerEventData& data) {
    m_press.dragging = true;
    // When one component handles both, the press is kept and a click may still follow the drag.
    if (m_press.pressComponent != m_press.dragComponent) {
        if (Usable(m_press.pressComponent)) m_press.press->OnPointerUp(data);
        m_press.pressComponent = nullptr;
        m_press.press = nullptr;
        m_press.eligibleForClick = false;
    }
    m_press.drag->OnBeginDrag(data);
}

void EventSystem::Up(Vector2 position) {
    // Handles the last stretch of movement first, which may itself begin a drag and cancel the
    // click. The data built next therefore has a zero delta.
    Move(position);
    PointerEventData data = DataAt(position);
    if (Usable(m_press.pressComponent)) m_press.press->OnPointerUp(data);
    // Tested again because OnPointerUp may have disabled the component.
    if (m_press.eligibleForClick && Usable(m_press.pressComponent)) {
        auto [component, handler] = FindUp<PointerHandler>(m_canvas.Raycast(position));
        if (component == m_press.pressComponent) handler->OnPointerClick(data);
    }
    if (m_press.dragging && Usable(m_press.dragComponent)) m_press.drag->OnEndDrag(data);
    m_press = {};
}

}  // namespace engine::ui
