#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

// Keeps one world unit at a fixed size in interface units on every screen, with the camera on
// a chosen point of the board, so that the board and the interface laid out around it line up
// on an upright phone and in a wide desktop window alike. Goes on the camera's object.
class M3_ScreenFit final : public engine::Component {
public:
    float canvasUnitsPerWorldUnit = 80;
    engine::Vector2 lookAt;  // world point shown at the centre of the screen

    // The camera's half height in world units for a screen of that size in pixels.
    float OrthographicSizeFor(int pixelWidth, int pixelHeight) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
};
