/*
 * Forwards static queries to the PhysicsWorld of whichever scene is current at the call, looked up
 * afresh each time, and gives an empty result when there is none. PhysicsWorld calls back into
 * DrawOrderOf to rank overlapping colliders.
 */
#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {
Physics2D::DrawOrderQuery& DrawOrder() {
    // Built on first use, so a query can be installed even during static initialisation.
    static Physics2D::DrawOrderQuery query;
    return query;
}
}  // namespace

PhysicsWorld* Physics2D::CurrentWorld() {
    Scene* scene = SceneManager::Current();
    return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->Raycast(origin, direction, distance) : RaycastHit2D{};
}

RaycastHit2D Physics2D::GetRayIntersection(Vector2 worldPoint) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->GetRayIntersection(worldPoint) : RaycastHit2D{};
}

RaycastHit2D Physics2D::GetRayIntersection(Vector2 screenPoint,
                                           const ScreenToWorld& screenToWorld) {
    // The conversion runs even without a world; an empty one throws std::bad_function_call.
    return GetRayIntersection(screenToWorld(screenPoint));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapPoint(point) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    PhysicsWorld* world = CurrentWorld();
    return world ? world->OverlapPointAll(point) : std::vector<Collider2D*>{};
}

void Physics2D::SetDrawOrderQuery(DrawOrderQuery query) {
    DrawOrder() = std::move(query);
}

int Physics2D::DrawOrderOf(const GameObject& object) {
    // With 0 for every object, PhysicsWorld's sort falls back to creation order.
    return DrawOrder() ? DrawOrder()(object) : 0;
}

}  // namespace engine
