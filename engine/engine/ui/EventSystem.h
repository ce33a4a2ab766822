#pragma once
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class DragHandler;
class PointerHandler;
class Selectable;

// Turns the pointer (primary mouse button or first touch) into the interface's notices, once
// a frame: press, release, click (press and release on the same handler), drag begin / drag /
// drag end, and the selection of controls.
class EventSystem {
public:
    // Pixels the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10;

    explicit EventSystem(Canvas& canvas) : m_canvas(canvas) {}

    // `pressTakenByRoom`: this frame's new press went to the room, not to the interface.
    void Process(Scene& scene, bool pressTakenByRoom = false);

    Selectable* selected() const { return m_selected; }
    // Deselects the previous control and selects another (or none).
    void SetSelected(Selectable* selectable);
    // A control that is going away: never call it again.
    void Forget(const Selectable* selectable);
    bool isPressing() const { return m_press.active; }
    bool isDragging() const { return m_press.dragging; }

    // Where a press began this frame, if one did (mouse or touch).
    static bool PressBeganThisFrame(Vector2& where);

private:
    struct Sample {
        bool down = false, up = false, held = false, touch = false;
        long finger = 0;
        Vector2 position;
    };
    struct Press {
        bool active = false, dragging = false, eligibleForClick = false, touch = false;
        long finger = 0;
        Vector2 pressPosition, lastPosition;
        Component* pressComponent = nullptr;
        PointerHandler* press = nullptr;
        Component* dragComponent = nullptr;
        DragHandler* drag = nullptr;
    };

    Sample SamplePointer();
    Sample SampleMouse() const;
    Sample SampleTouch();
    void Down(const Sample& sample);
    void Move(Vector2 position);
    void BeginDrag(const PointerEventData& data);
    void Up(Vector2 position);
    void DropDeadTargets(Scene& scene);
    PointerEventData DataAt(Vector2 position) const;
    bool Usable(const Component* component) const;

    Canvas& m_canvas;
    Press m_press;
    Selectable* m_selected = nullptr;
    std::vector<long> m_lastFingers;  // fingers down at the end of the previous frame
};

}  // namespace engine::ui
