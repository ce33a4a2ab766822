#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Scene;

// A rectangle of the output in pixels: top-left corner, y downwards.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    Vector2 center() const { return {x + w / 2, y + h / 2}; }
    ScreenRect Intersect(const ScreenRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    ScreenRect Union(const ScreenRect& other) const;
};

// Where a scene's active objects are on the screen, found by name: input scripts aim at a
// control by its name rather than by a pixel, so that they survive layout changes, and list
// the objects (`dump`) to show what they can aim at.
//
// The objects come in hierarchy order: the root objects in the scene's order, each object
// before its children, children in their order (the interface's drawing order). An interface
// object's rectangle is its RectTransform's; a world object's is the on-screen bounds of its
// sprite, or, without a sprite of its own, the union of its children's.
class ObjectLocator {
public:
    struct Entry {
        GameObject* object = nullptr;
        std::string path;    // names from the root, joined by "/"
        ScreenRect rect;     // the whole object on the screen
        ScreenRect visible;  // the part of it inside the output and its interface masks
    };

    // Takes the positions as they are now: the screen size is the one the scene was last
    // drawn at (540 x 960 before the first frame).
    explicit ObjectLocator(Scene& scene);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The first object that matches `path` and shows a part of itself; nullptr when there is
    // none.
    const Entry* Find(std::string_view path) const;
    // Whether an object's path matches a wanted one, whole names without regard to case: the
    // wanted path's last name is the object's, its other names are ancestors in that order.
    static bool PathMatches(std::string_view objectPath, std::string_view wanted);

    // The entries as a JSON array (see docs/script-format.md for the fields).
    std::string DumpJson() const;

private:
    void Visit(GameObject& object, const std::string& parentPath, const ScreenRect& parentRect,
               const ScreenRect& clip, bool inInterface);
    ScreenRect WorldBounds(const GameObject& object) const;

    Scene& m_scene;
    Vector2 m_screen;
    std::vector<Entry> m_entries;
};

}  // namespace engine
