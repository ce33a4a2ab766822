#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

struct SDL_FRect;

namespace engine::ui {

class RectTransform;
struct DrawContext;  // engine/ui/DrawContext.h

// Something an interface element shows (a picture, a label). It may catch hits: a press on a
// graphic that catches hits belongs to the interface and never reaches the room.
class Graphic : public Component {
public:
    Color32 color;
    bool raycastTarget = true;  // whether presses on it are caught

    // A colour multiplied over `color` by the control that uses this graphic (pressed or
    // disabled look), kept apart so that game code can set `color` freely.
    void SetStateTint(Color32 tint) { m_stateTint = tint; }
    Color32 stateTint() const { return m_stateTint; }
    // The colour it is drawn in: `color` times the state tint.
    Color32 drawColor() const { return Multiply(color, m_stateTint); }

    RectTransform* rectTransform() const;
    // Whether a press on it is caught now (enabled, active and a hit target).
    bool CatchesHits() const { return raycastTarget && isActiveAndEnabled(); }

    virtual void Draw(const DrawContext& context) = 0;
    // The rectangle (screen pixels) that holds every pixel Draw may change in this context,
    // before clipping; false when it will draw nothing.
    virtual bool DrawnBounds(const DrawContext& context, SDL_FRect& bounds) = 0;

    static Color32 Multiply(Color32 a, Color32 b);

private:
    Color32 m_stateTint;
};

}  // namespace engine::ui
