#pragma once
#include <SDL.h>

#include "engine/Component.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// What a graphic needs to draw itself: the target, the canvas (scale, fonts, clipping) and
// the element's rectangle in screen pixels.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    Canvas& canvas;
    SDL_FRect rect{};
};

// Something an interface element shows (a picture, a label). It may catch hits: a press on a
// graphic that catches hits belongs to the interface and never reaches the room.
class Graphic : public Component {
public:
    SDL_Color color{255, 255, 255, 255};
    bool raycastTarget = true;  // whether presses on it are caught

    // A colour multiplied over `color` by the control that uses this graphic (pressed or
    // disabled look), kept apart so that game code can set `color` freely.
    void SetStateTint(SDL_Color tint) { m_stateTint = tint; }
    SDL_Color stateTint() const { return m_stateTint; }
    // The colour it is drawn in: `color` times the state tint.
    SDL_Color drawColor() const { return Multiply(color, m_stateTint); }

    RectTransform* rectTransform() const;
    // Whether a press on it is caught now (enabled, active and a hit target).
    bool CatchesHits() const { return raycastTarget && isActiveAndEnabled(); }

    virtual void Draw(const DrawContext& context) = 0;

    static SDL_Color Multiply(SDL_Color a, SDL_Color b);

private:
    SDL_Color m_stateTint{255, 255, 255, 255};
};

}  // namespace engine::ui
