#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

// Makes an interface element swell and settle back, to draw the eye to a change (a score that
// goes up, a life that is lost). Only the element's rectangle grows, so its pictures are drawn
// larger while a label inside keeps its size and is never laid out again.
class UIPunch final : public engine::Component {
public:
    float strength = 0.25f;  // the largest growth, as a share of the size
    float duration = 0.3f;   // s of unscaled time

    // Starts a punch; one that is running starts over from the element's resting size.
    void Play();
    bool isPlaying() const { return m_elapsed < duration; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 m_restSize;
    float m_elapsed = 1e9f;
};
