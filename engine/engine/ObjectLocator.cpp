/*
 * Walks a scene's object tree once, on construction, and records a path, a screen rectangle and
 * its visible part for each active object. Visit carries the parent's path, rectangle and mask
 * clip down the tree; interface objects take their rectangle from the layout, world objects from
 * WorldBounds. Find and DumpJson then read the recorded entries, so a moved object needs a new
 * locator. Entries hold plain pointers to the objects, which DumpJson follows, so the objects must
 * still exist when it is called.
 */
#include "engine/ObjectLocator.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give a left edge of 20, a right edge of 10 and so a width of 0.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Empty rectangles are passed over before the edges are compared. Otherwise a default one at 0, 0
// would stretch the result to the screen's corner, and WorldBounds starts its union from just such
// a rectangle.
ScreenRect ScreenRect::Union(const ScreenRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    float x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

ScreenRect FromSdl(const SDL_FRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The axis-aligned bounds of a sprite's rectangle turned around its centre.
ScreenRect Bounds(const SpriteRenderer::Placement& p) {
    // Each side of the bounds adds up what both sides of the turned rectangle cover on that axis;
    // the absolute values make the direction of the turn irrelevant. A sprite of 100 x 50 turned
    // by 90 degrees gives about 50 x 100 around the same centre.
    float radians = p.angle * 3.14159265f / 180.0f;
    float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    float w = p.width * c + p.height * s, h = p.width * s + p.height * c;
    float cx = p.x + p.width / 2, cy = p.y + p.height / 2;
    return {cx - w / 2, cy - h / 2, w, h};
}

bool SpriteShows(const SpriteRenderer& r) {
    return r.isActiveAndEnabled() && r.sprite && r.color.a * r.pose.alpha > 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The names of a path in lower case.
std::vector<std::string> Names(std::string_view path) {
    std::vector<std::string> names;
    // The loop also runs when `start` equals the size, so an empty path gives one empty name and
    // "a/" gives "a" and an empty one. The list therefore has at least one name, which PathMatches
    // needs for its calls to back().
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        names.push_back(Lower(path.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

// Interface objects are judged by their graphics and world objects by their colliders; a collider
// on an interface object does not count. Disabled components are passed over.
bool TakesPresses(const GameObject& object, bool inInterface) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const ui::Graphic*>(c.get());
            g && inInterface && g->CatchesHits())
            return true;
        if (!inInterface && dynamic_cast<const Collider2D*>(c.get())) return true;
    }
    return false;
}

// What a label shows: the object's own text, or for a control its label's.
const std::string* LabelText(const GameObject& object) {
    if (auto* field = object.GetComponent<ui::InputField>()) return &field->text();
    if (auto* text = object.GetComponent<ui::Text>()) return &text->text;
    if (object.GetComponent<ui::Selectable>())
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (auto* label = object.GetChild(i)->GetComponent<ui::Text>();
                label && object.GetChild(i)->activeSelf())
                return &label->text;
    return nullptr;
}

const Sprite* ShownSprite(const GameObject& object) {
    if (auto* image = object.GetComponent<ui::Image>(); image && image->sprite)
        return image->sprite.get();
    if (auto* renderer = object.GetComponent<SpriteRenderer>(); renderer && renderer->sprite)
        return renderer->sprite.get();
    return nullptr;
}

nlohmann::ordered_json RectJson(const ScreenRect& r) {
    // The edges are rounded and the size is taken between them, so rectangles that share an edge
    // still share it in the output. With x 0.4 and w 10.2 the edges become 0 and 11, which gives a
    // width of 11, where rounding the width alone would give 10.
    long x0 = std::lround(r.x), y0 = std::lround(r.y);
    return {{"x", x0},
            {"y", y0},
            {"w", std::lround(r.x + r.w) - x0},
            {"h", std::lround(r.y + r.h) - y0}};
}

}  // namespace

ObjectLocator::ObjectLocator(Scene& scene) : m_scene(scene) {
    const ui::Canvas* canvas = scene.FindSystem<ui::Canvas>();
    const Camera* camera = Camera::ForScene(scene);
    // The canvas decides the size when there is one, then the camera, then the reference size. The
    // result is the outermost clip for all entries.
    m_screen = canvas   ? canvas->screenSize()
               : camera ? Vector2{float(camera->pixelWidth()), float(camera->pixelHeight())}
                        : Vector2{ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight};
    ScreenRect screen{0, 0, m_screen.x, m_screen.y};
    for (const auto& root : scene.roots())
        Visit(*root, "", screen, screen, false);
}

// Leaving at an inactive or destroyed object skips its whole subtree. `inInterface` is passed by
// value, so once a RectTransform sets it, it holds for that object's descendants but not for its
// siblings.
void ObjectLocator::Visit(GameObject& object, const std::string& parentPath,
                          const ScreenRect& parentRect, const ScreenRect& clip, bool inInterface) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    Entry entry;
    entry.object = &object;
    entry.path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    ScreenRect childClip = clip;
    if (auto* rt = object.GetComponent<ui::RectTransform>()) {
        inInterface = true;
        entry.rect = FromSdl(rt->screenRect());
        // A mask narrows the clip for the children only; the object that carries it is still
        // clipped by the masks above it.
        if (auto* mask = object.GetComponent<ui::Mask>(); mask && mask->isActiveAndEnabled())
            childClip = clip.Intersect(entry.rect);
    } else if (inInterface) {
        // An interface object without a rectangle of its own stands in its parent's.
        entry.rect = parentRect;
    } else {
        entry.rect = WorldBounds(object);
        // A world object with nothing to show is recorded as a point at its position. It has no
        // area, so DumpJson lists it but Find passes it over.
        if (entry.rect.empty())
            if (const Camera* camera = Camera::ForScene(m_scene)) {
                Vector2 at = camera->WorldToScreenPoint(object.transform().position());
                entry.rect = {at.x, at.y, 0, 0};
            }
    }
    entry.visible = entry.rect.Intersect(clip);
    // Copied before the entry is moved away. A reference into m_entries would not do instead,
    // because the recursive calls add to the vector and may reallocate it.
    std::string path = entry.path;
    ScreenRect rect = entry.rect;
    m_entries.push_back(std::move(entry));
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Visit(*object.GetChild(i), path, rect, childClip, inInterface);
}

// The object's own sprite is tried first, then its other renderers, and the first that gives
// bounds ends the search. Only then are the children's bounds joined, by recursion, leaving out
// children with a RectTransform. The check for inactive objects is needed here too, since the
// recursion reaches children before Visit has seen them.
ScreenRect ObjectLocator::WorldBounds(const GameObject& object) const {
    if (!object.activeSelf() || object.isDestroyed()) return {};
    if (auto* renderer = object.GetComponent<SpriteRenderer>(); renderer && SpriteShows(*renderer))
        if (const Camera* camera = Camera::ForScene(m_scene))
            if (auto placement = renderer->PlacementOn(*camera)) return Bounds(*placement);
    if (const Camera* camera = Camera::ForScene(m_scene))
        for (const Renderer* renderer : object.GetComponents<Renderer>())
            if (renderer->isActiveAndEnabled())
                if (auto box = renderer->ScreenBounds(*camera))
                    return {box->x, box->y, box->w, box->h};
    ScreenRect bounds;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (!object.GetChild(i)->GetComponent<ui::RectTransform>())
            bounds = bounds.Union(WorldBounds(*object.GetChild(i)));
    return bounds;
}

bool ObjectLocator::PathMatches(std::string_view objectPath, std::string_view wanted) {
    std::vector<std::string> path = Names(objectPath), want = Names(wanted);
    // An empty name anywhere, from an empty path, a leading slash or a doubled one, matches
    // nothing.
    if (std::count(want.begin(), want.end(), "") > 0 || want.back() != path.back()) return false;
    // The other wanted names are ancestors in that order, not necessarily the direct parents:
    // "ShopView/CloseButton" still finds the button once it moves into a panel of the view.
    std::size_t p = path.size() - 1;
    // Both paths are walked from the end towards the root, and each wanted name takes the nearest
    // ancestor that fits. For "shopview/closebutton" against "canvas/shopview/panel/closebutton",
    // p starts at 3, steps over "panel" to 2, matches "shopview" at index 1 and the result is
    // true.
    for (std::size_t w = want.size() - 1; w-- > 0;) {
        while (p > 0 && path[p - 1] != want[w])
            --p;
        if (p == 0) return false;
        // Moves onto the matched ancestor, so the next wanted name is looked for strictly above it
        // and one object cannot serve for two names.
        --p;
    }
    return true;
}

const ObjectLocator::Entry* ObjectLocator::Find(std::string_view path) const {
    for (const Entry& entry : m_entries)
        if (!entry.visible.empty() && PathMatches(entry.path, path)) return &entry;
    return nullptr;
}

// Lists hidden and clipped objects as well, with their whole rectangle and not just the visible
// part. Text, sprite, interactable and isOn appear only for objects that have them.
std::string ObjectLocator::DumpJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& entry : m_entries) {
        const GameObject& object = *entry.object;
        bool inInterface = object.GetComponentInParent<ui::RectTransform>() != nullptr;
        nlohmann::ordered_json item = {{"path", entry.path},
                                       {"rect", RectJson(entry.rect)},
                                       {"takesPresses", TakesPresses(object, inInterface)}};
        if (const std::string* text = LabelText(object)) item["text"] = *text;
        if (const Sprite* sprite = ShownSprite(object)) item["sprite"] = sprite->name();
        if (auto* control = object.GetComponent<ui::Selectable>())
            item["interactable"] = control->IsInteractable();
        if (auto* toggle = object.GetComponent<ui::Toggle>()) item["isOn"] = toggle->isOn();
        list.push_back(std::move(item));
    }
    return list.dump(1) + "\n";
}

}  // namespace engine
