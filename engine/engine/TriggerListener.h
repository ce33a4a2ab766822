#pragma once

namespace engine {

class Collider2D;

// A mix-in for components that want to hear about trigger contacts of their object's colliders
// (or of the colliders of the rigid body on their object). The physics world calls it after
// each fixed step, on the objects of both colliders of a pair of which at least one is a trigger:
// enter in the step the two begin to overlap, stay in every later step while they overlap, exit
// once when they no longer do (separation, a collider switched off, an object deactivated, a
// body taken out of the simulation). A destroyed collider ends its contacts without exit calls.
// Only components that are enabled on active objects are called.
//
// A crowded room has far more overlapping pairs than contacts anyone acts on, so a listener
// says which calls it wants (WantedTriggerCalls): the world asks every listener after each
// step, looks only for the contacts some listener then wants, and asks again before each call.
// A listener that answers "none" while a call would change nothing hears exactly what matters.
class TriggerListener {
public:
    // Bits of WantedTriggerCalls.
    static constexpr unsigned kEnter = 1, kStay = 2, kExit = 4, kAll = kEnter | kStay | kExit;

    virtual ~TriggerListener() = default;

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;

    // The calls this listener wants now (kEnter, kStay, kExit); every call unless it says less.
    virtual unsigned WantedTriggerCalls() const { return kAll; }
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class PhysicsWorld;
};

}  // namespace engine
