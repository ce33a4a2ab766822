#pragma once
#include <cstdint>
#include <vector>

#include "engine/RenderOrder.h"
#include "engine/SceneSystem.h"
#include "engine/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Rect.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Graphic;
class HorizontalLayout;
class RectTransform;
class Selectable;
struct DrawContext;

// The scene's user interface: every object with a RectTransform, drawn over the world in
// hierarchy order (later siblings on top). The layout is made for a 540 x 960 portrait screen
// and scaled by the smaller of the two screen-to-reference factors, so every screen shows the
// same layout, the longer side getting more room. Each frame it hit-tests the pointer and sends
// the interface's notices; it answers Input::IsPointerOverUI, which the room checks so that a
// press on the interface never reaches it.
class Canvas final : public SceneSystem {
public:
    static constexpr float kReferenceWidth = 540;  // canvas units of the reference screen
    static constexpr float kReferenceHeight = 960;
    static constexpr int kRenderOrder =
        engine::RenderOrder::UI;  // over the lit world, under the filter

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The canvas of a scene, made on first use and tied to that scene.
    static Canvas& Of(Scene& scene);

    void LateFrame(Scene& scene) override;
    void Render(Scene& scene, Graphics& graphics) override;
    int RenderOrder() const override { return kRenderOrder; }
    // Where the interface will be drawn in this frame: a rectangle around each graphic that
    // will draw, cut by the masks and the clip it is drawn in.
    bool AreasToDraw(Scene& scene, const Graphics& graphics, std::vector<SDL_Rect>& areas) override;

    // The output size in pixels; drawing keeps it current, tests and tools may set it first.
    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return m_screen; }
    float scaleFactor() const;  // pixels per canvas unit
    Vector2 size() const;       // canvas units
    Rect rect() const { return {0, 0, size().x, size().y}; }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    SDL_FRect ToScreen(const Rect& rect) const;

    // The top-most object under a screen point whose graphic catches hits, or none.
    GameObject* Raycast(Vector2 screenPoint) const;
    // A press of this frame that the room was told is not over the interface stays the room's:
    // a view that the press itself opens does not take it as well (and close at the release).
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // Whether a press began in this frame on an element that catches hits.
    bool ConsumedPressThisFrame() const;

    // Lays out the rows and refreshes the controls' tints (done before hit tests and drawing).
    void PrepareLayout();

    EventSystem& eventSystem() { return m_events; }
    FontLibrary& fonts() { return m_fonts; }

    // Clipping while drawing, in screen pixels; nested clips intersect.
    void PushClip(const SDL_FRect& rect);
    void PopClip();
    bool clipEmpty() const;

private:
    void Bind(Scene& scene);
    void RefreshBranches();
    void PlanLayout(const GameObject& object, int parent);
    void ApplyClip() const;
    void DrawTree();
    // Calls `visit(graphic, context)` for each graphic that draws, in drawing order, with the
    // masks' clips pushed as drawing pushes them.
    template <class Visit>
    void VisitGraphics(SDL_Renderer* renderer, Visit visit);

    Scene* m_scene = nullptr;
    Vector2 m_screen{kReferenceWidth, kReferenceHeight};
    EventSystem m_events;
    FontLibrary m_fonts;
    SDL_Renderer* m_renderer = nullptr;  // only while drawing
    std::vector<SDL_Rect> m_clips;
    // The interface is a few branches of a scene whose other objects (the room, the pets, the
    // droppings) have nothing to lay out, hit or draw here: the walks enter only the objects
    // with an element (a RectTransform) at or below them, and the layout walk only those with a
    // row or a control. Sorted, found again whenever the hierarchy changes.
    std::vector<const GameObject*> m_elementBranches;
    std::vector<const GameObject*> m_layoutBranches;
    // The layout walk as a list made with the branches: each object of the layout branches in
    // walking order, with its element and its rows and controls found once, and where its
    // branch ends (an inactive object skips it).
    struct LayoutStep {
        const GameObject* object;
        RectTransform* element;  // the first RectTransform, if any
        int parent;              // the step whose rectangle this one lies in; -1: the canvas
        int end;                 // the step after this object's branch
        std::size_t firstPart, partCount;
    };
    struct LayoutPart {
        Component* component;
        HorizontalLayout* row;
        Selectable* control;
    };
    std::vector<LayoutStep> m_layoutSteps;
    std::vector<LayoutPart> m_layoutParts;
    std::vector<Rect> m_layoutRects;  // each step's rectangle in the walk under way
    std::uint64_t m_branchesVersion = ~std::uint64_t(0);
    const Scene* m_branchesScene = nullptr;
    mutable long m_pressLeftToRoomFrame = -1;  // the frame whose new press the room took
};

}  // namespace engine::ui
