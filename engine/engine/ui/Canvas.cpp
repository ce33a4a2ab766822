/*
 * Lays out, hit-tests and draws a scene's interface. RefreshBranches finds the objects that matter
 * and plans the layout; PrepareLayout runs that plan, and LateFrame and Render call it before
 * pointer events and drawing. Hit tests and drawing share one recursive walk that keeps a stack of
 * mask clips, so both see the same order and the same cuts. The scene must be bound before a walk,
 * and the cached branches hold for one scene and one interface version.
 */
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// The canvas that answers Input::IsPointerOverUI: the one last tied to a scene.
Canvas* g_answering = nullptr;

using Branches = std::vector<const GameObject*>;

// Searches by address, so the list must already be sorted.
bool Holds(const Branches& branches, const GameObject& object) {
    return std::binary_search(branches.begin(), branches.end(), &object);
}

// Visits the interface in drawing order, within the given branches. `enter` sees each active
// object with its rectangle (the parent's when it has no RectTransform of its own) and returns
// false to skip what is below it; `leave` follows once the children are done.
template <class Enter, class Leave>
void Walk(GameObject& object, const Rect& parent, const Branches& branches, Enter& enter,
          Leave& leave) {
    // Leaving here skips the whole subtree. Nothing is lost by it, because CollectBranches lists
    // an object whenever something below it counts.
    if (!object.activeSelf() || object.isDestroyed() || !Holds(branches, object)) return;
    auto* rt = object.GetComponent<RectTransform>();
    Rect rect = rt ? rt->ComputeRect(parent) : parent;
    // A refused object gets no `leave` call, so `enter` must not push anything on its stacks
    // before it returns false.
    if (!enter(object, rt, rect)) return;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Walk(*object.GetChild(i), rect, branches, enter, leave);
    leave(object, rt);
}

template <class Enter, class Leave>
void WalkScene(const Scene& scene, const Rect& canvas, const Branches& branches, Enter enter,
               Leave leave) {
    for (const auto& root : scene.roots())
        Walk(*root, canvas, branches, enter, leave);
}

struct BranchKinds {
    bool element = false;  // a RectTransform
    bool layout = false;   // a row or a control
};

// Every object, active or not (activity changes without the hierarchy changing), that has an
// element, a row or a control at or below it.
BranchKinds CollectBranches(const GameObject& object, Branches& elements, Branches& layouts) {
    BranchKinds kinds;
    for (const auto& c : object.components()) {
        kinds.element = kinds.element || dynamic_cast<const RectTransform*>(c.get());
        kinds.layout = kinds.layout || dynamic_cast<const HorizontalLayout*>(c.get()) ||
                       dynamic_cast<const Selectable*>(c.get());
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        // What is found below counts for this object too, which keeps the path from the root to an
        // element unbroken in the lists.
        BranchKinds below = CollectBranches(*object.GetChild(i), elements, layouts);
        kinds.element = kinds.element || below.element;
        kinds.layout = kinds.layout || below.layout;
    }
    // Children have been added before their parent, so the lists are in no useful order until
    // RefreshBranches sorts them.
    if (kinds.element) elements.push_back(&object);
    if (kinds.layout) layouts.push_back(&object);
    return kinds;
}

bool HasMask(const GameObject& object) {
    auto* mask = object.GetComponent<Mask>();
    return mask && mask->isActiveAndEnabled();
}

bool CatchesHits(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->CatchesHits()) return true;
    return false;
}

bool Inside(const SDL_FRect& r, Vector2 p) {
    // The left and top edges belong to the rectangle, the right and bottom ones don't, so two
    // elements that share an edge don't both claim a point on it.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give a size of 0, not a negative one: 0 to 10 and 20 to 30 give
    // x0 = 20, x1 = 10 and a width of 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

Canvas::Canvas() : m_events(*this) {}

Canvas::~Canvas() {
    // The query holds a pointer to this canvas, so it has to go with it. If another canvas has
    // taken over since, its query is left alone.
    if (g_answering == this) {
        Input::SetOverUIQuery(nullptr);
        g_answering = nullptr;
    }
}

Canvas& Canvas::Of(Scene& scene) {
    Canvas& canvas = scene.System<Canvas>();
    canvas.Bind(scene);
    return canvas;
}

void Canvas::Bind(Scene& scene) {
    // Set before the early return, since a canvas that already answers may be bound to a different
    // scene.
    m_scene = &scene;
    if (g_answering == this) return;
    g_answering = this;
    Input::SetOverUIQuery([this](Vector2 p) { return IsPointerOverUI(p); });
}

void Canvas::SetScreenSize(int width, int height) {
    // At least one pixel each way keeps scaleFactor above 0, as size and ScreenToCanvas divide by
    // it.
    m_screen = {float(std::max(width, 1)), float(std::max(height, 1))};
}

float Canvas::scaleFactor() const {
    // On 1080 x 2400 the factors are 2 and 2.5, so the scale is 2 and the canvas measures 540 x
    // 1200: the extra height becomes room.
    return std::min(m_screen.x / kReferenceWidth, m_screen.y / kReferenceHeight);
}

Vector2 Canvas::size() const {
    return m_screen / scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    float s = scaleFactor();
    // Screen y runs down from the top and canvas y up from the bottom, hence the flip.
    return {p.x / s, (m_screen.y - p.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = scaleFactor();
    return {p.x * s, m_screen.y - p.y * s};
}

SDL_FRect Canvas::ToScreen(const Rect& r) const {
    float s = scaleFactor();
    // SDL wants the top-left corner, which is the canvas rectangle's y plus height. On 1080 x 1920
    // (scale 2), a rectangle at y 0 with height 50 starts at screen y 1820.
    return {r.x * s, m_screen.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

GameObject* Canvas::Raycast(Vector2 p) const {
    if (!m_scene) return nullptr;
    // The cached branches may be out of date even in a const query, and the walk below relies on
    // them.
    const_cast<Canvas*>(this)->RefreshBranches();
    GameObject* hit = nullptr;
    // Starts with the whole screen; the walk then adds one entry per object it enters and removes
    // it on leaving.
    std::vector<SDL_FRect> clips{{0, 0, m_screen.x, m_screen.y}};
    WalkScene(
        *m_scene, rect(), m_elementBranches,
        [&](GameObject& object, RectTransform* rt, const Rect& r) {
            if (!Inside(clips.back(), p)) return false;  // nothing below can be hit either
            SDL_FRect screen = ToScreen(r);
            // Later objects are drawn on top, so a later hit replaces an earlier one and the last
            // to match wins.
            if (rt && Inside(screen, p) && CatchesHits(object)) hit = &object;
            // A mask cuts what lies below it in the hierarchy. An object without one pushes the
            // same clip again, so that each pop has its push.
            clips.push_back(rt && HasMask(object) ? Intersect(clips.back(), screen) : clips.back());
            return true;
        },
        [&](GameObject&, RectTransform*) { clips.pop_back(); });
    return hit;
}

bool Canvas::IsPointerOverUI(Vector2 p) const {
    const bool over = Raycast(p) != nullptr;
    Vector2 pressed;
    // Remembers that the caller was told "not over the interface" for this very press. LateFrame
    // hands this to the event system, in case the interface has changed by then.
    if (!over && EventSystem::PressBeganThisFrame(pressed) && pressed == p)
        m_pressLeftToRoomFrame = Time::frameCount;
    return over;
}

bool Canvas::ConsumedPressThisFrame() const {
    Vector2 where;
    return EventSystem::PressBeganThisFrame(where) && IsPointerOverUI(where);
}

// The branches change only with the interface's own elements, rows and controls: the room's
// objects (a dropping, a pet) coming and going leave them as they are.
void Canvas::RefreshBranches() {
    // Pointers and rectangles' parents are reused until the scene or its interface version
    // changes.
    if (m_branchesScene == m_scene && m_branchesVersion == m_scene->interfaceVersion()) return;
    m_branchesScene = m_scene;
    m_branchesVersion = m_scene->interfaceVersion();
    m_elementBranches.clear();
    m_layoutBranches.clear();
    for (const auto& root : m_scene->roots())
        CollectBranches(*root, m_elementBranches, m_layoutBranches);
    // Must come before PlanLayout and before any walk, since Holds does a binary search.
    std::sort(m_elementBranches.begin(), m_elementBranches.end());
    std::sort(m_layoutBranches.begin(), m_layoutBranches.end());
    m_layoutSteps.clear();
    m_layoutParts.clear();
    for (const auto& root : m_scene->roots())
        PlanLayout(*root, -1);
}

void Canvas::PlanLayout(const GameObject& object, int parent) {
    if (!Holds(m_layoutBranches, object)) return;
    // Kept as an index, not a reference: the recursion below adds steps and may move the vector's
    // storage.
    const int step = int(m_layoutSteps.size());
    m_layoutSteps.push_back(
        {&object, object.GetComponent<RectTransform>(), parent, 0, m_layoutParts.size(), 0});
    for (const auto& c : object.components()) {
        auto* row = dynamic_cast<HorizontalLayout*>(c.get());
        auto* control = dynamic_cast<Selectable*>(c.get());
        if (row || control) m_layoutParts.push_back({c.get(), row, control});
    }
    // Counted before the children are planned, so this object's parts lie in one unbroken run.
    m_layoutSteps[std::size_t(step)].partCount =
        m_layoutParts.size() - m_layoutSteps[std::size_t(step)].firstPart;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        PlanLayout(*object.GetChild(i), step);
    // With two childless children planned, an object at step 0 gets end 3, and its children at
    // steps 1 and 2 get ends 2 and 3.
    m_layoutSteps[std::size_t(step)].end = int(m_layoutSteps.size());
}

// Rows lay out their own children, so each step's rectangle is computed after its parent's
// rows have placed it.
void Canvas::PrepareLayout() {
    if (!m_scene) return;
    RefreshBranches();
    const Rect canvas = rect();
    m_layoutRects.resize(m_layoutSteps.size());
    for (std::size_t i = 0; i < m_layoutSteps.size();) {
        const LayoutStep& step = m_layoutSteps[i];
        if (!step.object->activeSelf() || step.object->isDestroyed()) {
            // Jumps past the whole branch, so no step below reads the rectangle that was not
            // computed for this one.
            i = std::size_t(step.end);
            continue;
        }
        // Parents come before their children in the list, so this rectangle has already been
        // computed in this pass.
        const Rect& parent = step.parent < 0 ? canvas : m_layoutRects[std::size_t(step.parent)];
        const Rect r = step.element ? step.element->ComputeRect(parent) : parent;
        m_layoutRects[i] = r;
        for (std::size_t p = step.firstPart; p < step.firstPart + step.partCount; ++p) {
            const LayoutPart& part = m_layoutParts[p];
            if (!part.component->isActiveAndEnabled()) continue;
            // Done before the loop reaches the children, whose ComputeRect then sees the places
            // the row gave them.
            if (part.row && step.element) part.row->Apply(r);
            if (part.control) part.control->RefreshTint();
        }
        ++i;
    }
}

void Canvas::LateFrame(Scene& scene) {
    Bind(scene);
    // Comes first so that the pointer is tested against this frame's places.
    PrepareLayout();
    m_events.Process(scene, m_pressLeftToRoomFrame == Time::frameCount);
}

void Canvas::Render(Scene& scene, Graphics& graphics) {
    Bind(scene);
    // Done even without a renderer, so the canvas size stays current.
    SetScreenSize(graphics.width, graphics.height);
    if (!graphics.renderer) return;
    PrepareLayout();
    m_renderer = graphics.renderer;
    SDL_Rect previous{};
    bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &previous);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(m_renderer, 1, 1);  // the interface is laid out in output pixels
    // The bottom entry is the area all masks are cut to; PopClip never removes it.
    m_clips = {clipped ? previous : SDL_Rect{0, 0, graphics.width, graphics.height}};
    ApplyClip();
    DrawTree();
    SDL_RenderSetClipRect(m_renderer, clipped ? &previous : nullptr);
    SDL_RenderSetScale(m_renderer, scaleX, scaleY);
    // With no clips and no renderer, PushClip, PopClip and ApplyClip do nothing outside a drawing
    // pass.
    m_clips.clear();
    m_renderer = nullptr;
}

template <class Visit>
void Canvas::VisitGraphics(SDL_Renderer* renderer, Visit visit) {
    RefreshBranches();
    // One flag per entered object, so that leaving it pops a clip exactly when entering pushed
    // one.
    std::vector<bool> masked;
    WalkScene(
        *m_scene, rect(), m_elementBranches,
        [&](GameObject& object, RectTransform* rt, const Rect& r) {
            bool mask = rt && HasMask(object);
            if (rt) {
                DrawContext context{renderer, *this, ToScreen(r)};
                for (const auto& c : object.components())
                    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                        visit(*g, context);
                // Pushed after the object's own graphics were visited, so a mask cuts its
                // descendants and not itself.
                if (mask) PushClip(context.rect);
            }
            masked.push_back(mask);
            return true;
        },
        [&](GameObject&, RectTransform*) {
            if (masked.back()) PopClip();
            masked.pop_back();
        });
}

void Canvas::DrawTree() {
    VisitGraphics(m_renderer, [](Graphic& g, const DrawContext& context) { g.Draw(context); });
}

// Asked by the light pass, after the frame's layout and before the interface draws: the same
// layout, so the same places. Each graphic's bounds are widened by a pixel or two, since
// pictures and letters land on whole pixels (a copy may be a pixel larger than its rectangle).
bool Canvas::AreasToDraw(Scene& scene, const Graphics& graphics, std::vector<SDL_Rect>& areas) {
    if (!graphics.renderer) return true;  // nothing will be drawn
    SDL_Rect view;
    SDL_RenderGetViewport(graphics.renderer, &view);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(graphics.renderer, &scaleX, &scaleY);
    // The areas are worked out in output pixels from the top-left corner, which fits the renderer
    // only with an unmoved viewport and a scale of 1.
    if (view.x != 0 || view.y != 0 || scaleX != 1 || scaleY != 1) return false;
    Bind(scene);
    SetScreenSize(graphics.width, graphics.height);
    PrepareLayout();
    SDL_Rect clip{0, 0, graphics.width, graphics.height};
    if (SDL_RenderIsClipEnabled(graphics.renderer)) SDL_RenderGetClipRect(graphics.renderer, &clip);
    // VisitGraphics pushes masks on this stack just as in drawing, while ApplyClip leaves SDL
    // untouched because m_renderer is null.
    m_clips = {clip};  // followed only: no renderer is set while nothing is drawn
    constexpr int kMargin = 2;
    VisitGraphics(graphics.renderer, [&](Graphic& g, const DrawContext& context) {
        SDL_FRect b;
        if (clipEmpty() || !g.DrawnBounds(context, b)) return;
        // Rounds outwards before adding the margin: a graphic from x 10.4 to 30.4 becomes 8 to 33.
        const int x0 = int(std::floor(b.x)) - kMargin, y0 = int(std::floor(b.y)) - kMargin;
        const int x1 = int(std::ceil(b.x + b.w)) + kMargin,
                  y1 = int(std::ceil(b.y + b.h)) + kMargin;
        SDL_Rect area = Intersect(m_clips.back(), SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        // Graphics wholly cut away add no area.
        if (area.w > 0 && area.h > 0) areas.push_back(area);
    });
    m_clips.clear();
    return true;
}

void Canvas::PushClip(const SDL_FRect& r) {
    if (m_clips.empty()) return;
    // Rounds the edges and not the size, so clips that share an edge still meet: x 10.4 with width
    // 10.4 gives 10 to 21.
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    // An empty intersection is pushed too, which keeps the matching PopClip right.
    m_clips.push_back(Intersect(m_clips.back(), SDL_Rect{x0, y0, x1 - x0, y1 - y0}));
    ApplyClip();
}

void Canvas::PopClip() {
    if (m_clips.size() <= 1) return;
    m_clips.pop_back();
    ApplyClip();
}

bool Canvas::clipEmpty() const {
    // No clips at all means no limit, which is not the same as an empty clip.
    return !m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0);
}

// An empty clip is left to the graphics, which draw nothing while it is in force.
void Canvas::ApplyClip() const {
    if (!m_renderer || m_clips.empty() || clipEmpty()) return;
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

}  // namespace engine::ui
