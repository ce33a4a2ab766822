#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/TriggerListener.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = float(std::numbers::pi) / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;      // every collider's, as the game's art expects of floors
constexpr float kFarAway = 100000.0f;  // world units: how far a ray "without limit" reaches

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Where a descendant's origin lies in the frame of an ancestor's body, from the local transforms
// in between. It does not depend on where the body is, so a collider riding on a moving body is
// not rebuilt because of rounding. Gives the ancestor's lossy scale too.
Vector2 RelativePose(const GameObject& child, const GameObject& ancestor, Vector2& position,
                     float& rotation) {
    position = {};
    rotation = 0;
    for (const GameObject* o = &child; o && o != &ancestor; o = o->parent()) {
        const Transform& t = o->transform();
        Vector2 scaled{position.x * t.localScale.x, position.y * t.localScale.y};
        position = scaled.Rotated(t.localRotation) + t.localPosition;
        rotation += t.localRotation;
    }
    Vector2 s = ancestor.transform().lossyScale();
    position = {position.x * s.x, position.y * s.y};
    return s;
}

Rigidbody2D* BodyOwner(const b2Body* body) {
    return body ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer)
                : nullptr;
}

// Box2D leaves bodies asleep when what holds them up moves or vanishes; they must fall.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            edge->other->SetAwake(true);
    }
}

// ---- The geometry of trigger contacts ---------------------------------------------------------

// One shape of a collider as a step found it, in its body's frame: a circle's centre or a
// polygon's corners and edge normals, and the skin around them (Box2D's radius).
struct StepShape {
    bool circle = false;
    int count = 0;
    b2Vec2 points[b2_maxPolygonVertices];
    b2Vec2 normals[b2_maxPolygonVertices];
    float radius = 0;
};

void Capture(const b2Shape& shape, StepShape& out) {
    out.radius = shape.m_radius;
    if (shape.GetType() == b2Shape::e_circle) {
        out.circle = true;
        out.count = 1;
        out.points[0] = static_cast<const b2CircleShape&>(shape).m_p;
        return;
    }
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    out.circle = false;
    out.count = polygon.m_count;
    for (int i = 0; i < polygon.m_count; ++i) {
        out.points[i] = polygon.m_vertices[i];
        out.normals[i] = polygon.m_normals[i];
    }
}

void Grow(b2AABB& box, const StepShape& shape, const b2Transform& xf) {
    for (int i = 0; i < shape.count; ++i) {
        b2Vec2 p = b2Mul(xf, shape.points[i]);
        box.lowerBound = b2Min(box.lowerBound, p - b2Vec2(shape.radius, shape.radius));
        box.upperBound = b2Max(box.upperBound, p + b2Vec2(shape.radius, shape.radius));
    }
}

// Box2D's shapes for its own exact test.
const b2Shape& AsBox2D(const StepShape& shape, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (shape.circle) {
        circle.m_p = shape.points[0];
        circle.m_radius = shape.radius;
        return circle;
    }
    polygon.m_count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        polygon.m_vertices[i] = shape.points[i];
        polygon.m_normals[i] = shape.normals[i];
    }
    polygon.m_radius = shape.radius;
    return polygon;
}

bool Box2DOverlap(const StepShape& a, const b2Transform& xa, const StepShape& b,
                  const b2Transform& xb) {
    b2CircleShape circleA, circleB;
    b2PolygonShape polygonA, polygonB;
    return b2TestOverlap(&AsBox2D(a, circleA, polygonA), 0, &AsBox2D(b, circleB, polygonB), 0, xa,
                         xb);
}

float SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float t = b2Dot(p - a, ab) / b2Max(b2Dot(ab, ab), b2_epsilon);
    return b2Distance(p, a + b2Clamp(t, 0.0f, 1.0f) * ab);
}

// How far apart a circle and a polygon are, skins included: below 0 when they overlap.
float CirclePolygonGap(const StepShape& circle, const b2Transform& xc, const StepShape& polygon,
                       const b2Transform& xp) {
    b2Vec2 centre = b2MulT(xp, b2Mul(xc, circle.points[0]));
    float separation = -b2_maxFloat;
    for (int i = 0; i < polygon.count; ++i)
        separation = b2Max(separation, b2Dot(polygon.normals[i], centre - polygon.points[i]));
    float core = separation;  // inside the polygon: how deep, as a negative distance
    if (separation > 0) {
        core = b2_maxFloat;
        for (int i = 0; i < polygon.count; ++i)
            core = b2Min(core, SegmentDistance(centre, polygon.points[i],
                                               polygon.points[(i + 1) % polygon.count]));
    }
    return core - circle.radius - polygon.radius;
}

// Whether two shapes overlap as Box2D's exact test has it. A circle against a circle or a
// polygon is measured directly; two polygons, or a pair within a hair of touching, go to Box2D,
// asked from the trigger's side as the old queries asked it (two triggers each ask, but the
// test of two circles is the same both ways), so every answer is Box2D's own.
bool ShapesOverlap(const StepShape& a, const b2Transform& xa, bool aTrigger, const StepShape& b,
                   const b2Transform& xb, bool bTrigger) {
    constexpr float kSure = 1e-3f;  // world units, far beyond the rounding of either measure
    if (a.circle || b.circle) {
        float gap =
            a.circle && b.circle
                ? b2Distance(b2Mul(xa, a.points[0]), b2Mul(xb, b.points[0])) - a.radius - b.radius
            : a.circle ? CirclePolygonGap(a, xa, b, xb)
                       : CirclePolygonGap(b, xb, a, xa);
        if (std::abs(gap) >= kSure) return gap < 0;
    }
    if (aTrigger && bTrigger)
        return Box2DOverlap(a, xa, b, xb) ||
               (!(a.circle && b.circle) && Box2DOverlap(b, xb, a, xa));
    return aTrigger ? Box2DOverlap(a, xa, b, xb) : Box2DOverlap(b, xb, a, xa);
}

// The same place to the bit (a turn of -0 is another place for Box2D's sums).
bool SamePlace(const b2Transform& a, const b2Transform& b) {
    return std::bit_cast<std::uint32_t>(a.p.x) == std::bit_cast<std::uint32_t>(b.p.x) &&
           std::bit_cast<std::uint32_t>(a.p.y) == std::bit_cast<std::uint32_t>(b.p.y) &&
           std::bit_cast<std::uint32_t>(a.q.s) == std::bit_cast<std::uint32_t>(b.q.s) &&
           std::bit_cast<std::uint32_t>(a.q.c) == std::bit_cast<std::uint32_t>(b.q.c);
}

bool BoxesMeet(const b2AABB& a, const b2AABB& b, float margin) {
    return a.lowerBound.x - margin <= b.upperBound.x && b.lowerBound.x - margin <= a.upperBound.x &&
           a.lowerBound.y - margin <= b.upperBound.y && b.lowerBound.y - margin <= a.upperBound.y;
}

// Outlines whose boxes are farther apart than this cannot touch: the boxes hold the shapes
// with their skins, and Box2D counts shapes within 10 * b2_epsilon as touching.
constexpr float kBoxMargin = 1e-3f;  // world units

template <class F>
void QueryAABB(const b2World& world, const b2AABB& box, F onFixture) {
    struct Query final : b2QueryCallback {
        F& f;
        explicit Query(F& fn) : f(fn) {}
        bool ReportFixture(b2Fixture* fixture) override {
            f(fixture);
            return true;
        }
    } query(onFixture);
    world.QueryAABB(&query, box);
}
}  // namespace

// What a collider's fixtures were made from; a difference means they are made again.
struct PhysicsWorld::Built {
    b2Body* body = nullptr;
    Vector2 position;    // of the collider's origin in the body's frame
    float rotation = 0;  // degrees, in the body's frame
    std::vector<Collider2D::Shape> shapes;
    bool trigger = false;
    bool operator==(const Built&) const = default;
};

// A component of the collider's object (or of its body's object) that hears its contacts.
struct PhysicsWorld::Receiver {
    Component* component = nullptr;
    TriggerListener* listener = nullptr;
};

// A collider as one trigger step found it: its shapes on its body, the body's place, its box in
// the world. Two steps' outlines tell whether a pair's contact begins, goes on or ends, so
// pairs that no listener wants are never looked at, in any step.
struct PhysicsWorld::Outline {
    long step = -1;  // the trigger step it was taken in; older: the collider took no part
    b2Transform transform;
    b2AABB box;
    const b2Body* body = nullptr;
    bool onStaticBody = false;
    bool trigger = false;
    std::vector<StepShape> shapes;
    std::uint64_t shapesOf = 0;  // the collider's fixtures these shapes were read from
    // Everything a contact is told from is as in the step before: the same body, kind, shapes
    // and place, so each of its pairs touches now as it did then.
    bool asBefore = false;
};

struct PhysicsWorld::ColliderEntry {
    Collider2D* collider = nullptr;
    long sequence = 0;          // order of creation: the later is on top among equals
    b2Body* ownBody = nullptr;  // the static body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures;
    // Names the fixtures of the moment: a new value whenever they are made or taken away.
    std::uint64_t fixturesVersion = 0;
    Built built;
    // What the hierarchy gives the collider: its rigid body and the listeners of its contacts,
    // in the order they hear them. Looked up again only when the hierarchy or the bodies change,
    // as every step of every pet needs them.
    std::uint64_t hierarchyVersion = ~std::uint64_t(0);
    std::uint64_t bodiesVersion = ~std::uint64_t(0);
    Rigidbody2D* body = nullptr;
    std::vector<Receiver> receivers;
    // The components versions of the collider's object and of its body's (0: none) that the
    // receivers were collected from.
    std::uint64_t listenersOf[2] = {0, 0};
    // Where the collider stood in the last two trigger steps (by the step's parity).
    Outline outlines[2];
    long listed = -1;  // the step in whose list along x the entry was put last
};

// A contact call to make once the step's contacts are known, `a` the collider made first. The
// colliders are kept besides their entries: an entry whose collider left the world meanwhile
// is gone and must not be read.
struct PhysicsWorld::PendingEvent {
    ContactEvent event;
    long aSequence, bSequence;
    ColliderEntry* a;
    ColliderEntry* b;
    Collider2D* aCollider;
    Collider2D* bCollider;
    auto Key() const { return std::tie(event, aSequence, bSequence); }
};

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      m_wanted(std::make_unique<Built>()) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene removes its objects first; this only covers components that outlive it.
    for (Rigidbody2D* body : m_bodies) {
        body->m_world = nullptr;
        body->m_body = nullptr;
    }
    for (auto& entry : m_colliders)
        entry->collider->m_world = nullptr;
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(m_world->GetGravity());
}
void PhysicsWorld::SetGravity(Vector2 gravity) {
    m_world->SetGravity(ToB2(gravity));
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::Add(Collider2D& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->sequence = m_nextSequence++;
    collider.m_world = this;
    m_colliders.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider2D& collider) {
    ColliderEntry* entry = FindEntry(collider);
    collider.m_world = nullptr;
    if (!entry) return;
    if (m_delivering) m_removedWhileDelivering.push_back(&collider);
    // Its contacts end with it, unheard.
    for (auto& byX : m_byX)
        std::erase(byX, entry);
    DropShapes(*entry);
    std::erase_if(m_colliders, [entry](const auto& e) { return e.get() == entry; });
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    body.m_world = this;
    body.CreateBody(*m_world);
    m_bodies.push_back(&body);
    ++m_bodiesVersion;
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    body.m_world = nullptr;
    ++m_bodiesVersion;
    if (!body.m_body) return;
    // Box2D takes the fixtures with the body; their colliders become static at the next sync.
    for (auto& entry : m_colliders) {
        if (entry->built.body != body.m_body) continue;
        entry->fixtures.clear();
        entry->fixturesVersion = ++m_fixturesMade;
        entry->built = Built{};
    }
    WakeTouching(*body.m_body);
    m_world->DestroyBody(body.m_body);
    body.m_body = nullptr;
    std::erase(m_bodies, &body);
    std::erase(m_moving, &body);
}

PhysicsWorld::ColliderEntry* PhysicsWorld::FindEntry(const Collider2D& collider) const {
    for (const auto& entry : m_colliders)
        if (entry->collider == &collider) return entry.get();
    return nullptr;
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
        if (body && body->m_body && body->m_world == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::RefreshHierarchy(ColliderEntry& entry) const {
    const std::uint64_t hierarchy = entry.collider->scene().hierarchyVersion();
    if (entry.hierarchyVersion == hierarchy && entry.bodiesVersion == m_bodiesVersion) return;
    entry.hierarchyVersion = hierarchy;
    entry.bodiesVersion = m_bodiesVersion;
    entry.body = AttachedBody(*entry.collider);
    // The listeners live on two objects and change only with their components.
    const GameObject& own = entry.collider->gameObject();
    const GameObject* bodyObject = entry.body ? &entry.body->gameObject() : nullptr;
    const std::uint64_t ownVersion = own.componentsVersion();
    const std::uint64_t bodyVersion =
        bodyObject && bodyObject != &own ? bodyObject->componentsVersion() : 0;
    if (entry.listenersOf[0] == ownVersion && entry.listenersOf[1] == bodyVersion) return;
    entry.listenersOf[0] = ownVersion;
    entry.listenersOf[1] = bodyVersion;
    entry.receivers.clear();
    auto collect = [&entry](const GameObject& object) {
        for (const auto& c : object.components())
            if (auto* listener = dynamic_cast<TriggerListener*>(c.get()))
                entry.receivers.push_back({c.get(), listener});
    };
    collect(entry.collider->gameObject());
    if (entry.body && &entry.body->gameObject() != &entry.collider->gameObject())
        collect(entry.body->gameObject());
}

// ---- Bringing Box2D up to date with the scene -------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    SyncBodies(false);
}

void PhysicsWorld::SyncBodies(bool deferring) {
    assert(!m_world->IsLocked() && "the physics world cannot change inside its own step");
    m_owingPoses = deferring && std::none_of(m_bodies.begin(), m_bodies.end(), [](auto* body) {
                       return body->m_type == RigidbodyType2D::Dynamic;
                   });
    for (Rigidbody2D* body : m_bodies)
        SyncBody(*body, m_owingPoses);
    for (auto& entry : m_colliders)
        SyncCollider(*entry);
}

// A kinematic body that stands still in a world without dynamic bodies is moved by code alone
// (the pets walk by setting their transforms): Box2D would neither move it nor let it touch
// anything, so it is told where the body is only when it is asked something (a query) or
// must move it. Each move told would otherwise make Box2D search its tree for pairs that it
// then drops, as no pair of kinematic and static bodies ever collides.
bool PhysicsWorld::CanOwePose(const Rigidbody2D& body) const {
    const b2Body& b = *body.m_body;
    return m_owingPoses && body.m_type == RigidbodyType2D::Kinematic && !body.m_moveTarget &&
           b.GetLinearVelocity() == b2Vec2_zero && b.GetAngularVelocity() == 0;
}

void PhysicsWorld::SyncBody(Rigidbody2D& body, bool deferring) {
    body.ApplyEnabled();
    const Transform& t = body.transform();
    Vector2 position = t.position();
    float rotation = t.rotation();
    const bool moved = position != body.m_syncedPosition || rotation != body.m_syncedRotation;
    if (!moved && !body.m_poseOwed) return;
    body.m_syncedPosition = position;
    body.m_syncedRotation = rotation;
    body.m_poseOwed = deferring && CanOwePose(body);
    if (!body.m_poseOwed) Teleport(*body.m_body, position, rotation);
}

// Where a body stands: Box2D's place, or the one it is owed.
b2Transform PhysicsWorld::PoseOf(const b2Body& body) const {
    const Rigidbody2D* owner = BodyOwner(&body);
    if (!owner || !owner->m_poseOwed) return body.GetTransform();
    // Unturned, as the pets stand: the sine and cosine of +0 are exactly 0 and 1.
    b2Rot turn;
    if (std::bit_cast<std::uint32_t>(owner->m_syncedRotation) == 0)
        turn.SetIdentity();
    else
        turn.Set(owner->m_syncedRotation * kRadiansPerDegree);
    return b2Transform(ToB2(owner->m_syncedPosition), turn);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider2D& collider = *entry.collider;
    if (!collider.isActiveAndEnabled()) {
        DropShapes(entry);
        return;
    }
    RefreshHierarchy(entry);
    Built& wanted = *m_wanted;
    wanted.shapes.clear();
    std::optional<Vector2> scale;
    if (Rigidbody2D* body = entry.body) {
        if (entry.ownBody) DropShapes(entry);  // it was static until the body appeared
        wanted.body = body->m_body;
        const Vector2 bodyScale = RelativePose(collider.gameObject(), body->gameObject(),
                                               wanted.position, wanted.rotation);
        // Most colliders sit on their body's own object (the pets').
        if (&body->gameObject() == &collider.gameObject()) scale = bodyScale;
    } else {
        PlaceOwnBody(entry, collider.transform());
        wanted.body = entry.ownBody;
        wanted.position = {};
        wanted.rotation = 0;
    }
    collider.Shapes(scale ? *scale : collider.transform().lossyScale(), wanted.shapes);
    wanted.trigger = collider.isTrigger;
    if (!entry.fixtures.empty() && entry.built == wanted) return;
    Rebuild(entry, wanted);
}

void PhysicsWorld::PlaceOwnBody(ColliderEntry& entry, const Transform& transform) {
    Vector2 position = transform.position();
    float rotation = transform.rotation();
    if (!entry.ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(position);
        def.angle = rotation * kRadiansPerDegree;
        entry.ownBody = m_world->CreateBody(&def);
        return;
    }
    b2Vec2 now = entry.ownBody->GetPosition();
    if (now.x != position.x || now.y != position.y ||
        entry.ownBody->GetAngle() != rotation * kRadiansPerDegree)
        Teleport(*entry.ownBody, position, rotation);
}

void PhysicsWorld::Rebuild(ColliderEntry& entry, const Built& wanted) {
    DestroyFixtures(entry);
    for (const Collider2D::Shape& shape : wanted.shapes) {
        b2FixtureDef def;
        def.density = 1;
        def.friction = kFriction;
        def.isSensor = wanted.trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
        Vector2 center = wanted.position + shape.center.Rotated(wanted.rotation);
        b2PolygonShape box;
        b2CircleShape disc;
        if (shape.kind == Collider2D::Shape::Kind::Box) {
            box.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(center),
                         wanted.rotation * kRadiansPerDegree);
            def.shape = &box;
        } else {
            disc.m_p = ToB2(center);
            disc.m_radius = shape.radius;
            def.shape = &disc;
        }
        entry.fixtures.push_back(wanted.body->CreateFixture(&def));
    }
    entry.built = wanted;
    entry.fixturesVersion = ++m_fixturesMade;
    if (Rigidbody2D* owner = BodyOwner(wanted.body)) owner->ApplyMass();
}

void PhysicsWorld::DestroyFixtures(ColliderEntry& entry) {
    if (entry.fixtures.empty()) return;
    b2Body* body = entry.built.body;
    WakeTouching(*body);
    for (b2Fixture* fixture : entry.fixtures)
        body->DestroyFixture(fixture);
    entry.fixtures.clear();
    entry.fixturesVersion = ++m_fixturesMade;
    entry.built = Built{};
    if (Rigidbody2D* owner = BodyOwner(body)) owner->ApplyMass();
}

void PhysicsWorld::DropShapes(ColliderEntry& entry) {
    DestroyFixtures(entry);
    if (!entry.ownBody) return;
    m_world->DestroyBody(entry.ownBody);
    entry.ownBody = nullptr;
}

void PhysicsWorld::Teleport(b2Body& body, Vector2 position, float degrees) {
    WakeTouching(body);
    body.SetTransform(ToB2(position), degrees * kRadiansPerDegree);
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
}

// ---- The fixed step ---------------------------------------------------------------------------

void PhysicsWorld::FixedStep(Scene& /*scene*/, float dt) {
    SyncBodies(true);
    StartMoves(dt);
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    EndMoves();
    WriteBack();
    UpdateContacts();
}

// MovePosition: the body is given the velocity that takes it there in this step; its own
// velocity (kept meanwhile in m_velocity) comes back afterwards.
void PhysicsWorld::StartMoves(float dt) {
    m_moving.clear();
    for (Rigidbody2D* body : m_bodies) {
        if (!body->m_moveTarget) continue;
        b2Body& b = *body->m_body;
        Vector2 target = *body->m_moveTarget;
        if (!b.IsEnabled() || body->m_type == RigidbodyType2D::Static) {
            if (b.IsEnabled()) Teleport(b, target, body->rotation());
            body->m_moveTarget.reset();
            continue;
        }
        body->m_velocity = FromB2(b.GetLinearVelocity());
        b.SetLinearVelocity(ToB2((target - FromB2(b.GetPosition())) / dt));
        m_moving.push_back(body);
    }
}

void PhysicsWorld::EndMoves() {
    for (Rigidbody2D* body : m_moving) {
        b2Body& b = *body->m_body;
        // A kinematic body nothing can stop ends exactly where it was sent.
        if (body->m_type == RigidbodyType2D::Kinematic)
            b.SetTransform(ToB2(*body->m_moveTarget), b.GetAngle());
        b.SetLinearVelocity(ToB2(body->m_velocity));
        body->m_moveTarget.reset();
    }
    m_moving.clear();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* body : m_bodies) {
        const b2Body& b = *body->m_body;
        // A body owed its place stood still in the step, where its transform says.
        if (!b.IsEnabled() || body->m_poseOwed) continue;
        Transform& t = body->transform();
        // A body that stood still keeps its transform bit for bit.
        Vector2 position = FromB2(b.GetPosition());
        if (position != body->m_syncedPosition) t.SetPosition(position);
        if (b.GetAngle() != body->m_syncedRotation * kRadiansPerDegree)
            t.SetRotation(b.GetAngle() / kRadiansPerDegree);
        body->m_syncedPosition = t.position();
        body->m_syncedRotation = t.rotation();
    }
}

// ---- Trigger contacts -------------------------------------------------------------------------

PhysicsWorld::ColliderEntry* PhysicsWorld::EntryOf(const b2Fixture* fixture) {
    // Box2D offers the user data of a fixture only through a mutable fixture.
    return reinterpret_cast<ColliderEntry*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Box2D reports sensors only against dynamic bodies; the game also needs kinematic pets to meet
// each other, so the contacts are found here: a trigger against any other collider, as long as
// one of the two rides on a body that is not static, the pair overlapping as Box2D's exact test
// has it. A room full of pets overlaps in pairs that grow with the square of the pets, but only
// a few pets at a time act on a contact (an idle pet sends another idle pet off), so a step
// takes every collider's outline, asks the listeners which calls they want and looks only
// around the colliders whose listeners want some: its cost grows with the colliders and the
// contacts wanted, never with every overlapping pair.
void PhysicsWorld::TakeOutlines() {
    const int now = int(m_step & 1);
    std::vector<ColliderEntry*>& byX = m_byX[now];
    const std::vector<ColliderEntry*>& before = m_byX[now ^ 1];
    byX.clear();
    m_widest[now] = 0;
    for (const auto& entry : m_colliders) {
        if (entry->fixtures.empty()) continue;
        const b2Body* body = entry->fixtures.front()->GetBody();
        if (!body->IsEnabled()) continue;
        Outline& o = entry->outlines[now];
        const Outline& last = entry->outlines[now ^ 1];
        o.step = m_step;
        o.transform = PoseOf(*body);
        o.body = body;
        o.onStaticBody = body->GetType() == b2_staticBody;
        o.trigger = entry->built.trigger;
        TakeShapes(*entry, o);
        // Most colliders stand still from one step to the next: the same shapes in the same
        // place have the same box.
        const bool still = m_step > 0 && last.step == m_step - 1 && last.shapesOf == o.shapesOf &&
                           SamePlace(last.transform, o.transform);
        o.asBefore = still && last.body == o.body && last.trigger == o.trigger &&
                     last.onStaticBody == o.onStaticBody;
        if (still) {
            o.box = last.box;
        } else {
            o.box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
            o.box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
            for (const StepShape& shape : o.shapes)
                Grow(o.box, shape, o.transform);
        }
        m_widest[now] = std::max(m_widest[now], o.box.upperBound.x - o.box.lowerBound.x);
    }
    // Last step's order first: pets walk a little a step, so the list is nearly sorted.
    for (ColliderEntry* entry : before)
        if (entry->outlines[now].step == m_step) {
            byX.push_back(entry);
            entry->listed = m_step;
        }
    for (const auto& entry : m_colliders)
        if (entry->outlines[now].step == m_step && entry->listed != m_step) {
            byX.push_back(entry.get());
            entry->listed = m_step;
        }
    SortAlongX(byX, m_step);
}

// A collider's shapes in its body's frame change only with its fixtures: each of the two
// outlines reads them again only once they were made anew.
void PhysicsWorld::TakeShapes(const ColliderEntry& entry, Outline& outline) {
    if (outline.shapesOf == entry.fixturesVersion && outline.shapes.size() == entry.fixtures.size())
        return;
    outline.shapes.resize(entry.fixtures.size());
    for (std::size_t i = 0; i < entry.fixtures.size(); ++i)
        Capture(*entry.fixtures[i]->GetShape(), outline.shapes[i]);
    outline.shapesOf = entry.fixturesVersion;
}

void PhysicsWorld::SortAlongX(std::vector<ColliderEntry*>& entries, long step) const {
    const int parity = int(step & 1);
    auto left = [parity](const ColliderEntry* e) { return e->outlines[parity].box.lowerBound.x; };
    for (std::size_t i = 1; i < entries.size(); ++i) {
        ColliderEntry* moving = entries[i];
        const float x = left(moving);
        std::size_t j = i;
        for (; j > 0 && left(entries[j - 1]) > x; --j)
            entries[j] = entries[j - 1];
        entries[j] = moving;
    }
}

// The calls the collider's listeners want now (and the collider's hierarchy brought up to date).
unsigned PhysicsWorld::WantedCalls(ColliderEntry& entry) {
    RefreshHierarchy(entry);
    unsigned wanted = 0;
    for (const Receiver& receiver : entry.receivers)
        if (receiver.component->isActiveAndEnabled())
            wanted |= receiver.listener->WantedTriggerCalls();
    return wanted;
}

// Calls `onEntry` with every other collider of a step's list whose box comes near `self`'s.
template <class F>
void PhysicsWorld::ForEachNear(const std::vector<ColliderEntry*>& byX, const ColliderEntry& self,
                               long step, F onEntry) const {
    const int parity = int(step & 1);
    const b2AABB& box = self.outlines[parity].box;
    const float right = box.upperBound.x + kBoxMargin;
    const float farLeft = box.lowerBound.x - kBoxMargin - m_widest[parity];
    auto end = std::upper_bound(byX.begin(), byX.end(), right, [parity](float x, const auto* e) {
        return x < e->outlines[parity].box.lowerBound.x;
    });
    for (auto it = end; it != byX.begin();) {
        ColliderEntry* other = *--it;
        const b2AABB& otherBox = other->outlines[parity].box;
        if (otherBox.lowerBound.x < farLeft) break;
        if (other != &self && BoxesMeet(box, otherBox, kBoxMargin)) onEntry(*other);
    }
}

// Whether two colliders were in contact in a step, both having taken part in it.
bool PhysicsWorld::Touching(const ColliderEntry& x, const ColliderEntry& y, long step) {
    const int parity = int(step & 1);
    const Outline& a = x.outlines[parity];
    const Outline& b = y.outlines[parity];
    if (step < 0 || a.step != step || b.step != step) return false;
    if (!a.trigger && !b.trigger) return false;
    if (a.body == b.body || (a.onStaticBody && b.onStaticBody)) return false;
    if (!BoxesMeet(a.box, b.box, kBoxMargin)) return false;
    // The collider made first is asked first, as a step always asked.
    const bool xFirst = x.sequence < y.sequence;
    const Outline& first = xFirst ? a : b;
    const Outline& second = xFirst ? b : a;
    for (const StepShape& s : first.shapes)
        for (const StepShape& t : second.shapes)
            if (ShapesOverlap(s, first.transform, first.trigger, t, second.transform,
                              second.trigger))
                return true;
    return false;
}

// The contacts of one collider whose listeners want calls in this step, into the step's list.
void PhysicsWorld::FindEventsOf(ColliderEntry& self, unsigned wanted) {
    if (wanted & (TriggerListener::kEnter | TriggerListener::kStay))
        ForEachNear(m_byX[m_step & 1], self, m_step, [&](ColliderEntry& other) {
            if (!Touching(self, other, m_step)) return;
            const int now = int(m_step & 1);
            const bool before = (self.outlines[now].asBefore && other.outlines[now].asBefore) ||
                                Touching(self, other, m_step - 1);
            if (wanted & (before ? TriggerListener::kStay : TriggerListener::kEnter))
                QueueEvent(before ? ContactEvent::Stay : ContactEvent::Enter, self, other);
        });
    if ((wanted & TriggerListener::kExit) && self.outlines[(m_step - 1) & 1].step == m_step - 1)
        ForEachNear(m_byX[(m_step - 1) & 1], self, m_step - 1, [&](ColliderEntry& other) {
            if (Touching(self, other, m_step - 1) && !Touching(self, other, m_step))
                QueueEvent(ContactEvent::Exit, self, other);
        });
}

void PhysicsWorld::QueueEvent(ContactEvent event, ColliderEntry& x, ColliderEntry& y) {
    ColliderEntry* a = &x;
    ColliderEntry* b = &y;
    if (b->sequence < a->sequence) std::swap(a, b);
    m_events.push_back({event, a->sequence, b->sequence, a, b, a->collider, b->collider});
}

// Every contact that ended, then every one that began, then every one that goes on, each in
// the order the pairs' colliders were created; both colliders of a pair hear it, `a` first.
void PhysicsWorld::UpdateContacts() {
    TakeOutlines();
    m_events.clear();
    for (ColliderEntry* entry : m_byX[m_step & 1])
        if (unsigned wanted = WantedCalls(*entry)) FindEventsOf(*entry, wanted);
    // A collider that left the step can only end contacts.
    for (ColliderEntry* entry : m_byX[(m_step - 1) & 1])
        if (entry->outlines[m_step & 1].step != m_step)
            if (unsigned wanted = WantedCalls(*entry) & TriggerListener::kExit)
                FindEventsOf(*entry, wanted);
    // A pair both of whose colliders want the call is found from both sides.
    std::sort(m_events.begin(), m_events.end(),
              [](const PendingEvent& x, const PendingEvent& y) { return x.Key() < y.Key(); });
    m_events.erase(std::unique(m_events.begin(), m_events.end(),
                               [](const PendingEvent& x, const PendingEvent& y) {
                                   return x.Key() == y.Key();
                               }),
                   m_events.end());
    ++m_step;

    // Handlers may switch colliders off or destroy objects; removal is deferred by the scene,
    // but a collider taken away meanwhile is never passed on.
    m_delivering = true;
    for (const PendingEvent& p : m_events) {
        Deliver(p.event, *p.a, p);
        Deliver(p.event, *p.b, p);
    }
    m_delivering = false;
    m_removedWhileDelivering.clear();
}

bool PhysicsWorld::RemovedWhileDelivering(const Collider2D* collider) const {
    return !m_removedWhileDelivering.empty() &&
           std::find(m_removedWhileDelivering.begin(), m_removedWhileDelivering.end(), collider) !=
               m_removedWhileDelivering.end();
}

// Tells the listeners of `self`, one side of the pending pair, about the other side. The
// listeners are those on the collider's object, then those on its body's object, as they
// stood when the call began; each must be enabled on an active object when its turn comes.
void PhysicsWorld::Deliver(ContactEvent event, ColliderEntry& self, const PendingEvent& pending) {
    auto gone = [&] {
        return RemovedWhileDelivering(pending.aCollider) ||
               RemovedWhileDelivering(pending.bCollider);
    };
    if (gone()) return;
    Collider2D& other = &self == pending.a ? *pending.bCollider : *pending.aCollider;
    RefreshHierarchy(self);
    // A copy: a handler that adds a component and asks a query refreshes the entry's list.
    m_deliveringTo.assign(self.receivers.begin(), self.receivers.end());
    const unsigned call = event == ContactEvent::Enter  ? TriggerListener::kEnter
                          : event == ContactEvent::Stay ? TriggerListener::kStay
                                                        : TriggerListener::kExit;
    for (const Receiver& receiver : m_deliveringTo) {
        if (gone()) return;
        if (!receiver.component->isActiveAndEnabled()) continue;
        if (!(receiver.listener->WantedTriggerCalls() & call)) continue;
        switch (event) {
            case ContactEvent::Enter:
                receiver.listener->OnTriggerEnter2D(other);
                break;
            case ContactEvent::Stay:
                receiver.listener->OnTriggerStay2D(other);
                break;
            case ContactEvent::Exit:
                receiver.listener->OnTriggerExit2D(other);
                break;
        }
    }
}

// ---- Queries ----------------------------------------------------------------------------------

std::vector<PhysicsWorld::ColliderEntry*> PhysicsWorld::EntriesAt(Vector2 point) const {
    std::vector<ColliderEntry*> found;
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    QueryAABB(*m_world, box, [&](b2Fixture* fixture) {
        ColliderEntry* entry = EntryOf(fixture);
        if (fixture->TestPoint(ToB2(point)) &&
            std::find(found.begin(), found.end(), entry) == found.end())
            found.push_back(entry);
    });
    return found;
}

void PhysicsWorld::SortTopMostFirst(std::vector<ColliderEntry*>& entries) const {
    std::vector<std::pair<int, ColliderEntry*>> keyed;
    for (ColliderEntry* e : entries)
        keyed.emplace_back(Physics2D::DrawOrderOf(e->collider->gameObject()), e);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        return std::tie(x.first, x.second->sequence) > std::tie(y.first, y.second->sequence);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entries[i] = keyed[i].second;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) {
    SyncTransforms();
    std::vector<ColliderEntry*> entries = EntriesAt(point);
    SortTopMostFirst(entries);
    std::vector<Collider2D*> colliders;
    for (ColliderEntry* e : entries)
        colliders.push_back(e->collider);
    return colliders;
}

RaycastHit2D PhysicsWorld::GetRayIntersection(Vector2 point) {
    RaycastHit2D hit;
    hit.collider = OverlapPoint(point);
    if (hit.collider) hit.point = point;
    return hit;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
    if (direction.SqrMagnitude() == 0) return {};
    Vector2 unit = direction.Normalized();
    std::vector<Collider2D*> inside = OverlapPointAll(origin);  // also brings Box2D up to date
    if (!inside.empty()) return {inside.front(), origin, -unit, 0};
    if (!(distance > 0)) return {};

    float length = std::min(distance, kFarAway);
    struct Closest final : b2RayCastCallback {
        const PhysicsWorld* world;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 2;
        explicit Closest(const PhysicsWorld* w) : world(w) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            bool better = t < fraction || (t == fraction && world->IsAbove(f, fixture));
            if (better) {
                fixture = f;
                point = p;
                normal = n;
                fraction = t;
            }
            return t;
        }
    } closest(this);
    m_world->RayCast(&closest, ToB2(origin), ToB2(origin + unit * length));
    if (!closest.fixture) return {};
    return {EntryOf(closest.fixture)->collider, FromB2(closest.point), FromB2(closest.normal),
            closest.fraction * length};
}

bool PhysicsWorld::IsAbove(const b2Fixture* a, const b2Fixture* b) const {
    std::vector<ColliderEntry*> pair{EntryOf(a), EntryOf(b)};
    SortTopMostFirst(pair);
    return pair.front() == EntryOf(a);
}

bool PhysicsWorld::ColliderContains(const Collider2D& collider, Vector2 point) {
    SyncTransforms();
    ColliderEntry* entry = FindEntry(collider);
    if (!entry) return false;
    for (b2Fixture* fixture : entry->fixtures)
        if (fixture->GetBody()->IsEnabled() && fixture->TestPoint(ToB2(point))) return true;
    return false;
}

}  // namespace engine
