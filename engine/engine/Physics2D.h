#pragma once
#include <concepts>
#include <functional>
#include <vector>

#include "engine/PhysicsWorld.h"
#include "engine/RaycastHit2D.h"
#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;

// Physics queries on the current scene (SceneManager::Current), for the game's input code.
// Without a current scene or any collider in it, nothing is hit.
class Physics2D {
public:
    // The first collider along a ray in the plane (world units); see PhysicsWorld::Raycast.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = PhysicsWorld::kUnlimited);
    // The main camera's ray through a world point: the top-most collider under it.
    static RaycastHit2D GetRayIntersection(Vector2 worldPoint);
    // The same through a screen point (pixels), with the camera's screen-to-world conversion.
    using ScreenToWorld = std::function<Vector2(Vector2 screenPoint)>;
    static RaycastHit2D GetRayIntersection(Vector2 screenPoint, const ScreenToWorld& screenToWorld);
    template <class Camera>
    requires requires(const Camera& camera, Vector2 p) {
        { camera.ScreenToWorldPoint(p).x } -> std::convertible_to<float>;
        { camera.ScreenToWorldPoint(p).y } -> std::convertible_to<float>;
    }
    static RaycastHit2D GetRayIntersection(const Camera& camera, Vector2 screenPoint) {
        auto world = camera.ScreenToWorldPoint(screenPoint);
        return GetRayIntersection(Vector2{float(world.x), float(world.y)});
    }
    // The top-most collider containing a world point, or nullptr; all of them, top-most first.
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);

    // Which object is drawn over which, for "top-most": higher draws over lower. The drawing
    // code installs it (the sorting order of an object's sprite); without it all objects draw
    // at the same height and the collider created last is on top.
    using DrawOrderQuery = std::function<int(const GameObject& object)>;
    static void SetDrawOrderQuery(DrawOrderQuery query);
    static int DrawOrderOf(const GameObject& object);

private:
    static PhysicsWorld* CurrentWorld();
};

}  // namespace engine
