/*
 * Checks 2D physics through a scene run one fixed step at a time: point and ray queries, trigger
 * calls and the motion of bodies. A test builds objects with the fixture's helpers, runs Step, and
 * compares what queries, transforms and listening components report. TriggerLog keeps the calls of
 * one object, while ContactRecorder writes into a list shared by several, so the order between
 * objects can be compared too. Time and the draw order query are static and outlive a scene, so
 * the fixture resets them around each test. Loops over cases destroy their objects and run a step
 * before the next case, so that no leftovers take part.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TriggerListener.h"

namespace {

using namespace engine;

// Writes down every trigger call its object gets, by the other object's name (also into an
// outside list, which outlives a destroyed object).
class TriggerLog final : public Component, public TriggerListener {
public:
    std::vector<std::string> calls;
    // Not owned: the list must outlive this component. Null means no second list.
    std::vector<std::string>* copy = nullptr;
    std::function<void(Collider2D&)> onEnter;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        // The call is written down before onEnter runs, so the record is complete even if the
        // callback destroys one of the two objects.
        Write("enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay " + other.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit " + other.gameObject().name()); }

private:
    void Write(const std::string& call) {
        calls.push_back(call);
        if (copy) copy->push_back(call);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Both settings are static, so a test that ran earlier could have left its own clock or draw
    // order behind.
    void SetUp() override {
        Time::Reset();
        Physics2D::SetDrawOrderQuery(nullptr);
    }
    void TearDown() override {
        // The scene is a member and would otherwise live on until the fixture is destroyed, after
        // the statics below have been reset.
        scene.Unload();
        Physics2D::SetDrawOrderQuery(nullptr);
        Time::Reset();
    }

    // Frames of exactly one fixed step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Set again before each frame, so that tests can count in steps. A step is 0.02 s: a
            // speed of 5 moves a body 0.1 units, and 50 steps make one second.
            Time::deltaTime = Time::fixedDeltaTime;
            scene.RunFrame();
        }
    }

    GameObject* Object(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateGameObject(name, parent);
        // The position is given in world units even for an object with a parent; tests that want a
        // place relative to the parent set localPosition afterwards.
        o->transform().SetPosition(position);
        return o;
    }
    BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size) {
        auto* box = Object(name, position)->AddComponent<BoxCollider2D>();
        // The size is a plain field written after the component has been added, so the physics
        // world has to pick the new value up by its next query or step.
        box->size = size;
        return box;
    }
    // May be called before or after the object gets its colliders; tests use both orders.
    Rigidbody2D* Body(GameObject* o, RigidbodyType2D type) {
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        return body;
    }
    PhysicsWorld& world() { return scene.System<PhysicsWorld>(); }

    Scene scene{"physics test"};
};

// ---- Point and ray queries --------------------------------------------------------------------

using PhysicsQueries = PhysicsTest;

TEST_F(PhysicsQueries, PointQueryFindsTheTopMostColliderUnderThePointAndMissesElsewhere) {
    BoxCollider2D* back = Box("back", {0, 0}, {4, 4});
    auto* front = Object("front", {1, 0})->AddComponent<CircleCollider2D>();

    // The point lies in both colliders. With no draw order query set, the one made later is
    // expected on top.
    EXPECT_EQ(world().OverlapPoint({1, 0}), front);
    EXPECT_EQ(world().OverlapPoint({-1.5f, 0}), back);
    EXPECT_EQ(world().OverlapPoint({10, 10}), nullptr);
    EXPECT_EQ(world().OverlapPointAll({1, 0}), (std::vector<Collider2D*>{front, back}));

    // The point is about 0.22 from the circle's centre, and the hit hands back the point that was
    // asked about, not one on the outline.
    RaycastHit2D hit = world().GetRayIntersection({1.2f, 0.1f});
    EXPECT_EQ(hit.collider, front);
    EXPECT_EQ(hit.point, (Vector2{1.2f, 0.1f}));
    EXPECT_FALSE(world().GetRayIntersection({3, 3}));

    // The object drawn higher wins whatever the order of creation.
    Physics2D::SetDrawOrderQuery([](const GameObject& o) { return o.name() == "back" ? 5 : 0; });
    // The query gives back 5 and front 0, which outweighs the order of creation. The full list
    // must turn round as well, not just its first entry.
    EXPECT_EQ(world().OverlapPoint({1, 0}), back);
    EXPECT_EQ(world().OverlapPointAll({1, 0}), (std::vector<Collider2D*>{back, front}));
}

// One outline check: build puts a collider on a fresh object at the origin, and inside tells
// whether the world point must hit it.
struct ShapeCase {
    const char* what;
    std::function<void(GameObject&)> build;
    Vector2 point;
    bool inside;
};

TEST_F(PhysicsQueries, ShapesCoverExactlyTheirOutline) {
    auto box = [](Vector2 size, Vector2 offset = {}) {
        // Captures by value, because the returned function is run later, when the parameters of
        // this lambda are gone.
        return [=](GameObject& o) {
            auto* c = o.AddComponent<BoxCollider2D>();
            c->size = size;
            c->offset = offset;
        };
    };
    auto capsule = [](Vector2 size, CapsuleDirection2D direction) {
        return [=](GameObject& o) {
            auto* c = o.AddComponent<CapsuleCollider2D>();
            c->size = size;
            c->direction = direction;
        };
    };
    // A circle cannot be stretched, so the larger scale counts in both directions: 0.5 times 2
    // gives a radius of 1. The point (0, 0.95) is therefore inside although y is not scaled.
    auto scaledCircle = [](GameObject& o) {
        o.transform().localScale = {2, 1};
        o.AddComponent<CircleCollider2D>()->radius = 0.5f;
    };
    // Turned by 90 degrees, the 2 by 1 box covers x from -0.5 to 0.5 and y from -1 to 1.
    auto turned = [](GameObject& o) {
        o.transform().localRotation = 90;
        o.AddComponent<BoxCollider2D>()->size = {2, 1};
    };
    // The parent's scale works on both the child's offset and its box: the local offset 1 becomes
    // 2 and the unit box becomes 2 by 2, so it spans x from 1 to 3 and y from -1 to 1.
    auto scaledChild = [](GameObject& o) {
        o.transform().localScale = {2, 2};
        GameObject* child = o.scene().CreateGameObject("child", &o);
        child->transform().localPosition = {1, 0};
        child->AddComponent<BoxCollider2D>();
    };
    // An upright 1 by 3 capsule has caps of radius 0.5 centred at y 1 and -1. The point (0, 1.45)
    // is 0.45 from the upper centre and inside, while (0.45, 1.45) is 0.64 from it and outside. An
    // upright 2 by 1 capsule is wider than tall, so it becomes a circle of radius 1 and reaches
    // beyond its own height.
    const std::vector<ShapeCase> cases = {
        {"box inside", box({2, 1}), {0.95f, 0.45f}, true},
        {"box beside", box({2, 1}), {1.05f, 0}, false},
        {"box above", box({2, 1}), {0, 0.55f}, false},
        {"box offset, at the offset", box({1, 1}, {2, 0}), {2, 0}, true},
        {"box offset, at the object", box({1, 1}, {2, 0}), {0, 0}, false},
        {"turned box, along its width", turned, {0, 0.95f}, true},
        {"turned box, across", turned, {0.95f, 0}, false},
        {"circle grows with the larger scale", scaledCircle, {0, 0.95f}, true},
        {"circle ends at its scaled radius", scaledCircle, {1.05f, 0}, false},
        {"vertical capsule, round end",
         capsule({1, 3}, CapsuleDirection2D::Vertical),
         {0, 1.45f},
         true},
        {"vertical capsule, cut corner",
         capsule({1, 3}, CapsuleDirection2D::Vertical),
         {0.45f, 1.45f},
         false},
        {"vertical capsule, middle edge",
         capsule({1, 3}, CapsuleDirection2D::Vertical),
         {0.45f, 0},
         true},
        {"horizontal capsule, round end",
         capsule({3, 1}, CapsuleDirection2D::Horizontal),
         {1.45f, 0},
         true},
        {"horizontal capsule, cut corner",
         capsule({3, 1}, CapsuleDirection2D::Horizontal),
         {1.45f, 0.45f},
         false},
        {"short capsule is a circle",
         capsule({2, 1}, CapsuleDirection2D::Vertical),
         {0, 0.9f},
         true},
        {"child of a scaled parent", scaledChild, {2.9f, 0.9f}, true},
        {"child of a scaled parent, outside", scaledChild, {0.9f, 0}, false},
    };
    for (const ShapeCase& c : cases) {
        GameObject* o = Object(c.what, {0, 0});
        c.build(*o);
        EXPECT_EQ(world().OverlapPoint(c.point) != nullptr, c.inside) << c.what;
        // The next case stands at the origin too, so this object has to be gone before its point
        // is asked about. Destroying marks it, and the step carries the removal out.
        scene.Destroy(o);
        Step();
    }
}

TEST_F(PhysicsQueries, ColliderThatTakesNoPartIsNotHit) {
    BoxCollider2D* box = Box("box", {0, 0}, {1, 1});
    ASSERT_EQ(world().OverlapPoint({0, 0}), box);

    // Three switches take a collider out: its own, its object's and that of its body. Each is
    // turned back on before the next is tried, so that a miss can be put down to one of them.
    box->SetEnabled(false);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->SetEnabled(true);
    EXPECT_EQ(world().OverlapPoint({0, 0}), box);

    box->gameObject().SetActive(false);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    box->gameObject().SetActive(true);

    // The body joins an object whose collider has already been hit as a static one, so the
    // collider has to move over to the body.
    Rigidbody2D* body = Body(&box->gameObject(), RigidbodyType2D::Kinematic);
    body->SetSimulated(false);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    body->SetSimulated(true);
    EXPECT_EQ(world().OverlapPoint({0, 0}), box);
}

TEST_F(PhysicsQueries, StaticColliderMovedByCodeIsHitWhereItNowStands) {
    BoxCollider2D* box = Box("box", {0, 0}, {1, 1});
    ASSERT_EQ(world().OverlapPoint({0, 0}), box);
    box->transform().SetPosition({5, 0});
    // No step runs after the move, so the query itself has to notice the new position.
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world().OverlapPoint({5, 0}), box);
    // Close to the corner at (5.5, 0.5), to show that the whole outline moved and not just the
    // centre.
    EXPECT_TRUE(box->OverlapPoint({5.4f, 0.4f}));
}

TEST_F(PhysicsQueries, RayHitsTheFirstColliderOnItsWay) {
    BoxCollider2D* near = Box("near", {5, 0}, {1, 1});
    BoxCollider2D* far = Box("far", {10, 0}, {1, 1});

    // The direction has length 2, yet the distance comes back as 4.5 world units: its length must
    // not scale the result. The near box begins at 5 - 0.5.
    RaycastHit2D hit = world().Raycast({0, 0}, {2, 0});
    ASSERT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    // A reach of 4 ends short of the box at 4.5. The upward ray passes both boxes, and a zero
    // direction leads nowhere, so it hits nothing instead of failing.
    EXPECT_FALSE(world().Raycast({0, 0}, {1, 0}, 4));
    EXPECT_FALSE(world().Raycast({0, 0}, {0, 1}));
    EXPECT_FALSE(world().Raycast({0, 0}, {0, 0}));
    EXPECT_EQ(world().Raycast({7, 0}, {1, 0}).collider, far);

    // A ray that starts inside a collider hits that collider at distance 0.
    RaycastHit2D fromInside = world().Raycast({10, 0}, {-1, 0});
    EXPECT_EQ(fromInside.collider, far);
    EXPECT_EQ(fromInside.distance, 0);
}

// Has no engine base class; GetRayIntersection takes it for its ScreenToWorldPoint method alone.
struct PixelCamera {
    // 100 pixels per world unit, the world's origin at pixel (100, 100), y up.
    Vector2 ScreenToWorldPoint(Vector2 p) const { return {(p.x - 100) / 100, (100 - p.y) / 100}; }
};

TEST_F(PhysicsQueries, QueriesOfTheCurrentSceneTakeWorldOrScreenPoints) {
    // The builder runs when the scene is loaded, not here. The static queries work on the scene
    // manager's current scene, so this test does not use the fixture's scene.
    SceneManager::Register("physics queries scene", [](Scene& s) {
        auto* o = s.CreateGameObject("target");
        o->transform().SetPosition({1, 1});
        o->AddComponent<CircleCollider2D>();
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("physics queries scene"));
    Collider2D* target = SceneManager::Current()->Find("target")->GetComponent<Collider2D>();

    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), target);
    EXPECT_EQ(Physics2D::OverlapPointAll({1.3f, 1}).size(), 1u);
    // Pixel (200, 0) becomes the world point (1, 1), the target's centre, and pixel (100, 100)
    // becomes the origin, which is empty. The pixel (220, 10) below becomes (1.2, 0.9), about 0.22
    // from the centre.
    EXPECT_EQ(Physics2D::GetRayIntersection(PixelCamera{}, {200, 0}).collider, target);
    EXPECT_FALSE(Physics2D::GetRayIntersection(PixelCamera{}, {100, 100}));
    auto toWorld = [](Vector2 p) { return PixelCamera{}.ScreenToWorldPoint(p); };
    EXPECT_EQ(Physics2D::GetRayIntersection({220, 10}, toWorld).collider, target);
    EXPECT_EQ(Physics2D::Raycast({-3, 1}, {1, 0}).collider, target);

    // After the shutdown there is no current scene, and the static queries must answer with no
    // hit. The target pointer is no longer valid here and is not used again.
    SceneManager::Shutdown();
    EXPECT_FALSE(Physics2D::GetRayIntersection(Vector2{1, 1}));
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
}

// ---- Trigger contacts -------------------------------------------------------------------------

using PhysicsTriggers = PhysicsTest;

// Squeezes runs of the same call into "call xN".
std::vector<std::string> Runs(const std::vector<std::string>& calls) {
    // Here i marks the start of a run and j the first call beyond it, so j - i is its length. The
    // calls enter, stay, stay, exit become enter, stay x2, exit: a single call gets no suffix, and
    // an empty list gives an empty result.
    std::vector<std::string> runs;
    std::size_t i = 0;
    while (i < calls.size()) {
        std::size_t j = i;
        while (j < calls.size() && calls[j] == calls[i])
            ++j;
        runs.push_back(calls[i] + (j - i > 1 ? " x" + std::to_string(j - i) : ""));
        i = j;
    }
    return runs;
}

TEST_F(PhysicsTriggers, EnterOnceThenStayEveryStepThenExitOnceAfterSeparation) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
    gate->isTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<TriggerLog>();
    GameObject* runner = Object("runner", {-3, 0});
    runner->AddComponent<BoxCollider2D>();
    auto* runnerLog = runner->AddComponent<TriggerLog>();
    Body(runner, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});  // 0.1 units a step

    // Box2D's boxes carry a skin of 0.01 units each, so they meet 0.02 units early.
    int overlappingSteps = 0;
    // Sixty steps of 0.1 carry the runner from x -3 to 3, right through the gate and out on the
    // other side.
    for (int i = 0; i < 60; ++i) {
        Step();
        // Counts the overlap from positions alone, independently of the log. Two unit boxes touch
        // when their centres are 1 apart, plus the 0.02 of skin, which gives the steps from x -1.0
        // to 1.0.
        if (std::abs(runner->transform().position().x) < 1.02f) ++overlappingSteps;
    }
    std::vector<std::string> runs = Runs(gateLog->calls);
    ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(gateLog->calls);
    EXPECT_EQ(runs[0], "enter runner");
    EXPECT_EQ(runs[2], "exit runner");
    // Stays: every overlapping step but the first.
    int stays = int(gateLog->calls.size()) - 2;
    // The total less one enter and one exit leaves the stays. The first overlapping step is told
    // as the enter, hence one fewer than the steps counted.
    EXPECT_EQ(stays, overlappingSteps - 1);
    EXPECT_EQ(Runs(runnerLog->calls),
              (std::vector<std::string>{"enter gate", "stay gate x" + std::to_string(stays),
                                        "exit gate"}));

    Step(10);
    EXPECT_EQ(gateLog->calls.size(), std::size_t(stays) + 2) << "nothing after separation";
}

// One pairing of two overlapping unit boxes, and whether a listener on the first of them should
// hear about it.
struct PairCase {
    const char* what;
    bool aBody, bBody;  // whether each side rides on a kinematic body
    bool aTrigger, bTrigger;
    bool reported;
};

TEST_F(PhysicsTriggers, PairsAreReportedWhenOneSideIsATriggerAndOneMoves) {
    const std::vector<PairCase> cases = {
        {"two kinematic trigger areas (pets)", true, true, true, true, true},
        {"kinematic trigger on a static collider", true, false, true, false, true},
        {"static trigger under a kinematic collider", false, true, true, false, true},
        {"two static triggers", false, false, true, true, false},
        {"two solid kinematic colliders", true, true, false, false, false},
    };
    for (const PairCase& c : cases) {
        BoxCollider2D* a = Box("a", {0, 0}, {1, 1});
        // Half a unit from the first box, so the two overlap from the start and a missing call
        // cannot be blamed on distance.
        BoxCollider2D* b = Box("b", {0.5f, 0}, {1, 1});
        a->isTrigger = c.aTrigger;
        b->isTrigger = c.bTrigger;
        if (c.aBody) Body(&a->gameObject(), RigidbodyType2D::Kinematic);
        if (c.bBody) Body(&b->gameObject(), RigidbodyType2D::Kinematic);
        auto* log = a->gameObject().AddComponent<TriggerLog>();
        // Two steps, so that a reported pair shows both its enter and the stay after it, and an
        // unreported pair has two chances to be told wrongly.
        Step(2);
        std::vector<std::string> expected;
        if (c.reported) expected = {"enter b", "stay b"};
        EXPECT_EQ(log->calls, expected) << c.what;
        scene.Destroy(&a->gameObject());
        scene.Destroy(&b->gameObject());
        Step();
    }
}

TEST_F(PhysicsTriggers, ContactEndsOnceWhenACollidersTakesNoPartAndBeginsAgainAfter) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
    gate->isTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<TriggerLog>();
    GameObject* pet = Object("pet", {0.2f, 0});
    pet->AddComponent<CircleCollider2D>();
    Rigidbody2D* body = Body(pet, RigidbodyType2D::Kinematic);
    auto* petLog = pet->AddComponent<TriggerLog>();
    Step(2);
    ASSERT_EQ(gateLog->calls, (std::vector<std::string>{"enter pet", "stay pet"}));

    gate->SetEnabled(false);  // the trigger switched off: both objects hear it end
    // Three steps but a single new call: the end is told once, not again for as long as the gate
    // stays off.
    Step(3);
    EXPECT_EQ(gateLog->calls.back(), "exit pet");
    EXPECT_EQ(petLog->calls.back(), "exit gate");
    EXPECT_EQ(gateLog->calls.size(), 3u);
    gate->SetEnabled(true);
    Step();
    EXPECT_EQ(gateLog->calls.back(), "enter pet");

    // Taking the body out of the simulation ends the contact as switching off a collider does, and
    // putting it back begins a new one with an enter, not a stay.
    body->SetSimulated(false);
    Step(2);
    EXPECT_EQ(gateLog->calls.back(), "exit pet");
    EXPECT_EQ(gateLog->calls.size(), 5u);
    body->SetSimulated(true);
    Step();
    EXPECT_EQ(gateLog->calls.back(), "enter pet");

    pet->SetActive(false);  // the inactive pet hears nothing; the gate hears it leave
    // Taken after the pet is switched off and compared after the steps, so it shows that an
    // inactive object gets no calls from them. The gate's count reaches 7: three enters, one stay
    // and three exits.
    std::size_t petCalls = petLog->calls.size();
    Step(2);
    EXPECT_EQ(gateLog->calls.back(), "exit pet");
    EXPECT_EQ(gateLog->calls.size(), 7u);
    EXPECT_EQ(petLog->calls.size(), petCalls);
}

// Colliders that stand still keep their outline from step to step; one reshaped, turned or
// switched to a trigger where it stands meets what it reaches now, and only that.
TEST_F(PhysicsTriggers, AStillColliderReshapedWhereItStandsMeetsWhatItNowReaches) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
    gate->isTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<TriggerLog>();
    GameObject* pet = Object("pet", {2, 0});
    auto* petBox = pet->AddComponent<BoxCollider2D>();
    Body(pet, RigidbodyType2D::Kinematic);
    // Steps in which nothing changes, so that the world has kept outlines it could wrongly go on
    // using once the size is written below.
    Step(3);
    EXPECT_TRUE(gateLog->calls.empty());

    gate->size = {3.5f, 1};  // reaches x 1.75, the pet's box begins at 1.5
    Step(2);
    EXPECT_EQ(gateLog->calls, (std::vector<std::string>{"enter pet", "stay pet"}));
    gate->size = {1, 1};
    Step(2);
    EXPECT_EQ(gateLog->calls.back(), "exit pet");
    EXPECT_EQ(gateLog->calls.size(), 3u);

    pet->transform().localRotation = 45;  // its corner now reaches x 2 - 0.71
    petBox->size = {1, 1};
    gate->size = {2.4f, 1};  // to x 1.2: short of the pet, upright or turned
    Step(2);
    EXPECT_EQ(gateLog->calls.size(), 3u);
    // The upright pet would begin at 1.5, beyond 1.45 even with the 0.02 of skin. The contact
    // therefore depends on the rotation alone, and turning the pet back must end it.
    gate->size = {2.9f, 1};  // to x 1.45: reaches the turned pet's corner only
    Step();
    EXPECT_EQ(gateLog->calls.back(), "enter pet");
    pet->transform().localRotation = 0;
    Step();
    EXPECT_EQ(gateLog->calls.back(), "exit pet");

    gate->isTrigger = false;  // two plain colliders never meet
    gate->size = {3.5f, 1};
    Step(2);
    // The gate now overlaps the pet, but neither is a trigger, so the last call is still the exit
    // from before.
    EXPECT_EQ(gateLog->calls.back(), "exit pet");
    // One trigger is enough for the pair to count, and the solid side hears it as well: the gate's
    // log gets the enter although the gate is no longer a trigger.
    petBox->isTrigger = true;
    Step();
    EXPECT_EQ(gateLog->calls.back(), "enter pet");
}

TEST_F(PhysicsTriggers, ListenerOnTheBodysObjectHearsItsChildColliders) {
    GameObject* pet = Object("pet", {0, 0});
    Body(pet, RigidbodyType2D::Kinematic);
    auto* log = pet->AddComponent<TriggerLog>();
    GameObject* area = Object("area", {0, 0}, pet);
    area->AddComponent<CircleCollider2D>()->isTrigger = true;
    // The area has no body of its own, so the nearest one above it, the pet's, is taken. That is
    // also why the pet's listener hears contacts of a collider that sits on its child.
    EXPECT_EQ(area->GetComponent<Collider2D>()->attachedRigidbody(),
              pet->GetComponent<Rigidbody2D>());
    // The bowl has neither a body nor a trigger; the area brings both, the body through its
    // parent.
    Box("bowl", {0.3f, 0}, {0.5f, 0.5f});
    Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter bowl"}));
}

TEST_F(PhysicsTriggers, DestroyingAnObjectFromATriggerCallIsSafe) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
    gate->isTrigger = true;
    auto* log = gate->gameObject().AddComponent<TriggerLog>();
    GameObject* coin = Object("coin", {0.2f, 0});
    coin->AddComponent<CircleCollider2D>();
    Body(coin, RigidbodyType2D::Kinematic);
    // Declared outside the coin because the coin's own log is destroyed with it and could not be
    // read at the end.
    std::vector<std::string> coinCalls;
    coin->AddComponent<TriggerLog>()->copy = &coinCalls;
    // Destroys the other object while the step is still handing out its calls. The gate was made
    // first and is told first, so the coin is marked before its own enter would be due.
    log->onEnter = [this](Collider2D& other) { scene.Destroy(&other.gameObject()); };

    Step(3);
    // Three steps and one call: an object destroyed from within the calls brings neither a stay
    // nor an exit. The pet in ListenersAndCollidersThatComeAndGoDuringAContact is destroyed
    // between steps, and there the exit is heard.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter coin"}));
    // Marked for removal, the coin hears nothing more, though it lives to the end of the frame.
    EXPECT_TRUE(coinCalls.empty());
    EXPECT_EQ(scene.Find("coin"), nullptr);
}

struct MeetingCase {
    const char* what;
    float distance;  // between the two centres, world units
    bool meet;
};

// Two pets' trigger areas, circles of 0.35 units, and a capsule trigger of three shapes: every
// pair that overlaps is reported once a step to each side, however many sides find it.
TEST_F(PhysicsTriggers, EachOverlappingPairIsHeardOnceAStepByBothSides) {
    const std::vector<MeetingCase> cases = {
        {"well inside each other", 0.2f, true},
        {"just overlapping", 0.69f, true},
        {"just apart", 0.71f, false},
        {"far apart", 3, false},
    };
    for (const MeetingCase& c : cases) {
        GameObject* a = Object("a", {0, 0});
        GameObject* b = Object("b", {c.distance, 0});
        for (GameObject* pet : {a, b}) {
            Body(pet, RigidbodyType2D::Kinematic);
            auto* area = pet->AddComponent<CircleCollider2D>();
            area->isTrigger = true;
            // Two radii make 0.7, so the distances 0.69 and 0.71 lie just on either side of
            // touching.
            area->radius = 0.35f;
        }
        auto* aLog = a->AddComponent<TriggerLog>();
        auto* bLog = b->AddComponent<TriggerLog>();
        Step(3);
        std::vector<std::string> heardByA, heardByB;
        if (c.meet) {
            // Three steps give one enter and two stays on each side. Both pets are triggers with
            // bodies, so a pair found from both sides would show up here as doubled calls.
            heardByA = {"enter b", "stay b", "stay b"};
            heardByB = {"enter a", "stay a", "stay a"};
        }
        EXPECT_EQ(aLog->calls, heardByA) << c.what;
        EXPECT_EQ(bLog->calls, heardByB) << c.what;
        scene.Destroy(a);
        scene.Destroy(b);
        Step();
    }

    GameObject* pill = Object("pill", {0, 0});
    Body(pill, RigidbodyType2D::Kinematic);
    auto* capsule = pill->AddComponent<CapsuleCollider2D>();
    // The caps have a radius of 0.25 and sit at y 0.75 and -0.75, about 0.81 from the pet's
    // centre. The pet's radius of 1 thus overlaps all three shapes, which must still count as one
    // contact.
    capsule->size = {0.5f, 2};
    capsule->isTrigger = true;
    // This pet has no body; the pill's is enough for the pair to be looked at.
    GameObject* pet = Object("pet", {0.3f, 0});
    auto* area = pet->AddComponent<CircleCollider2D>();
    area->isTrigger = true;
    area->radius = 1;  // over the middle box and both caps
    auto* pillLog = pill->AddComponent<TriggerLog>();
    auto* petLog = pet->AddComponent<TriggerLog>();
    Step(2);
    EXPECT_EQ(pillLog->calls, (std::vector<std::string>{"enter pet", "stay pet"}));
    EXPECT_EQ(petLog->calls, (std::vector<std::string>{"enter pill", "stay pill"}));
}

// Pairs are heard in the order their colliders were made, exits before enters before stays.
TEST_F(PhysicsTriggers, AStepTellsExitsThenEntersThenStaysInTheOrderTheCollidersWereMade) {
    std::vector<std::string> heard;
    auto pet = [&](const std::string& name, Vector2 at, Vector2 velocity) {
        GameObject* o = Object(name, at);
        Body(o, RigidbodyType2D::Kinematic)->SetVelocity(velocity);
        auto* area = o->AddComponent<CircleCollider2D>();
        area->isTrigger = true;
        area->radius = 0.5f;
        // All the pets copy into the same list, which turns the separate logs into one sequence
        // and makes the order between objects visible.
        o->AddComponent<TriggerLog>()->copy = &heard;
        return o;
    };
    pet("p0", {0, 0}, {});
    pet("p1", {0.6f, 0}, {});
    pet("p2", {2.4f, 0}, {-25, 0});   // 0.5 units a step: reaches p1 in the second step
    pet("p3", {-0.3f, 0}, {-25, 0});  // over p0 after the first step only
    Step();
    // The pair p0 and p1 comes first, then p0 and p3, and in each the collider made earlier is
    // told first. At x -0.8, p3 is still within 1 unit of p0, while p2 at 1.9 is 1.3 away from p1.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter p1", "enter p0", "enter p3", "enter p0"}));
    heard.clear();
    Step();
    // Now p3 at -1.3 has left p0, and p2 at 1.4 is 0.8 from p1. The exits of p0 and p3 come first,
    // and the stays of the oldest pair come last although it leads in creation order.
    EXPECT_EQ(heard, (std::vector<std::string>{"exit p3", "exit p0", "enter p2", "enter p1",
                                               "stay p1", "stay p0"}));
}

// What hears a contact follows the objects as they change: a listener added during a contact
// hears it go on, one removed hears no more, and a destroyed object ends its contacts.
TEST_F(PhysicsTriggers, ListenersAndCollidersThatComeAndGoDuringAContact) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
    gate->isTrigger = true;
    GameObject* pet = Object("pet", {0.2f, 0});
    pet->AddComponent<CircleCollider2D>();
    Body(pet, RigidbodyType2D::Kinematic);
    Step(2);  // in contact, no one listening

    auto* gateLog = gate->gameObject().AddComponent<TriggerLog>();
    std::vector<std::string> petCalls;
    auto* petLog = pet->AddComponent<TriggerLog>();
    petLog->copy = &petCalls;
    Step();
    // A listener that arrives in the middle of a contact gets a stay, because the contact began
    // earlier; it is not told an enter afterwards.
    EXPECT_EQ(gateLog->calls, (std::vector<std::string>{"stay pet"}));
    EXPECT_EQ(petCalls, (std::vector<std::string>{"stay gate"}));

    // Removes the listening component and leaves the pet and its collider. The calls are read from
    // petCalls afterwards, since petLog no longer points to a living component.
    scene.Destroy(petLog);
    Step();
    EXPECT_EQ(petCalls.size(), 1u) << "a removed listener hears nothing more";
    EXPECT_EQ(gateLog->calls.size(), 2u);

    scene.Destroy(pet);  // its contact ends in the step it is destroyed in, then nothing more
    Step(3);
    EXPECT_EQ(gateLog->calls, (std::vector<std::string>{"stay pet", "stay pet", "exit pet"}));

    // A new object standing in the gate starts with an enter of its own; nothing of the destroyed
    // pet's contact may carry over to it.
    GameObject* next = Object("next", {-0.2f, 0});
    next->AddComponent<CircleCollider2D>();
    Body(next, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(gateLog->calls.back(), "enter next");
}

// Writes every contact call of its object into one list shared by the whole room; it wants
// the calls in `wants`.
class ContactRecorder final : public Component, public TriggerListener {
public:
    // Must be set before the first step that brings a call, since Write uses it without a check.
    // The list is not owned and has to outlive the steps.
    std::vector<std::string>* heard = nullptr;
    // A mask of the trigger calls to be told. Tests change it between steps, so the answer of
    // WantedTriggerCalls has to be taken anew and not remembered.
    unsigned wants = kAll;

protected:
    unsigned WantedTriggerCalls() const override { return wants; }
    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, const Collider2D& other) {
        // Writes the listener, the call and the other object, as in "pet stay gate", so that
        // entries from many objects can be told apart in one list.
        heard->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

struct CrowdCase {
    const char* what;
    bool changingWishes;  // every object wants other calls every step (else all of them)
};

// A crowded room of walking pets (a solid box and a trigger circle each, as the game makes
// them), furniture, two static trigger areas and a long trigger band along the floor. Every
// step the calls must be exactly those an exhaustive test of every pair of colliders gives,
// both ways round: exits, then enters, then stays, in the order the colliders were made, each
// pair heard by its first collider first, each side hearing only the calls it wants then.
TEST_F(PhysicsTriggers, ContactsInACrowdedRoomAreExactlyThoseOfTestingEveryPair) {
    for (const CrowdCase& c :
         {CrowdCase{"every call wanted", false}, CrowdCase{"wishes changing every step", true}}) {
        // A collider together with a plain Box2D shape of the same outline, from which the
        // expected contacts are worked out apart from the physics world.
        struct Made {
            Collider2D* collider;
            b2PolygonShape box;
            b2CircleShape circle;
            bool isCircle;
        };
        std::vector<Made> made;  // in the order the colliders were made
        std::vector<std::string> heard;
        std::vector<ContactRecorder*> recorders;
        // Has to be called in the order the colliders are made, since an index in made serves as
        // the creation order. For a circle, size.x is the radius.
        auto add = [&](GameObject* o, Collider2D* collider, bool isCircle, Vector2 size) {
            Made m{collider, {}, {}, isCircle};
            if (isCircle)
                m.circle.m_radius = size.x;
            else
                m.box.SetAsBox(size.x / 2, size.y / 2);
            made.push_back(m);
            // A pet is added twice, once for its box and once for its circle, but gets one
            // recorder. A second would write each of its calls twice.
            if (o->GetComponent<ContactRecorder>()) return;
            recorders.push_back(o->AddComponent<ContactRecorder>());
            recorders.back()->heard = &heard;
        };
        // A fixed seed, made anew for each case, so that both cases start from the same room and a
        // failure can be repeated.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-3, 3), up(-1, 1), speed(-4, 4);
        std::vector<Rigidbody2D*> pets;
        for (int i = 0; i < 40; ++i) {
            GameObject* pet = Object("pet" + std::to_string(i), {across(random), up(random)});
            pets.push_back(Body(pet, RigidbodyType2D::Kinematic));
            auto* box = pet->AddComponent<BoxCollider2D>();
            box->size = {0.9f, 0.9f};
            add(pet, box, false, box->size);
            auto* area = pet->AddComponent<CircleCollider2D>();
            area->isTrigger = true;
            area->radius = 0.35f;
            add(pet, area, true, {0.35f, 0});
        }
        for (int i = 0; i < 6; ++i) {
            BoxCollider2D* thing =
                Box("thing" + std::to_string(i), {-2.5f + i, 0.3f * (i % 3)}, {1, 1});
            // The last two of the six are trigger areas, the others solid furniture. None has a
            // body, so they can meet pets but not one another.
            thing->isTrigger = i >= 4;
            add(&thing->gameObject(), thing, false, thing->size);
        }
        // Reaches from x -5 to 7, so it is in contact with many pets at once.
        BoxCollider2D* band = Box("band", {1, -0.8f}, {12, 0.3f});
        band->isTrigger = true;
        add(&band->gameObject(), band, false, band->size);

        // Tests each pair of the 87 colliders once, 3741 in a step. The set is sorted by index
        // with the smaller first, which is already the order in which the calls are due.
        auto expected = [&](std::set<std::pair<std::size_t, std::size_t>>& now) {
            now.clear();
            for (std::size_t i = 0; i < made.size(); ++i)
                for (std::size_t j = i + 1; j < made.size(); ++j) {
                    const Made& a = made[i];
                    const Made& b = made[j];
                    // The three rules for a pair: at least one trigger, at least one body, and two
                    // different objects. The last keeps a pet's circle from meeting its own box.
                    if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
                    Rigidbody2D* aBody = a.collider->attachedRigidbody();
                    Rigidbody2D* bBody = b.collider->attachedRigidbody();
                    if (!aBody && !bBody) continue;
                    if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
                    // The angle is left at 0 because nothing in this room turns.
                    auto at = [](const Collider2D* collider) {
                        Vector2 p = collider->transform().position();
                        return b2Transform(b2Vec2(p.x, p.y), b2Rot(0));
                    };
                    const b2Shape& sa = a.isCircle ? static_cast<const b2Shape&>(a.circle) : a.box;
                    const b2Shape& sb = b.isCircle ? static_cast<const b2Shape&>(b.circle) : b.box;
                    // Tried with the shapes in both orders, and one success is enough, so that a
                    // pair right at the edge does not depend on which shape is named first.
                    if (b2TestOverlap(&sa, 0, &sb, 0, at(a.collider), at(b.collider)) ||
                        b2TestOverlap(&sb, 0, &sa, 0, at(b.collider), at(a.collider)))
                        now.insert({i, j});
                }
        };
        auto recorderOf = [&](std::size_t i) {
            return made[i].collider->gameObject().GetComponent<ContactRecorder>();
        };
        // Empty at the start, so whatever overlaps after the first step counts as an enter.
        std::set<std::pair<std::size_t, std::size_t>> before, now;
        int contacts = 0;
        for (int step = 0; step < 150; ++step) {
            // New directions every ten steps keep contacts beginning and ending. The vertical
            // speed is a quarter of the drawn value, which slows the pets' drift out of the room.
            if (step % 10 == 0)
                for (Rigidbody2D* pet : pets)
                    pet->SetVelocity({speed(random), speed(random) / 4});
            // The remainder is 0 to 7, every combination of three bits, from wanting nothing
            // upwards.
            if (c.changingWishes)
                for (ContactRecorder* recorder : recorders)
                    recorder->wants = unsigned(random() % 8);
            heard.clear();
            Step();
            // Worked out after the step, from the positions the pets have reached, because the
            // calls describe the overlaps at the end of the movement.
            expected(now);
            std::vector<std::string> calls;
            auto tell = [&](std::pair<std::size_t, std::size_t> pair, const char* what,
                            unsigned call) {
                // Tells the pair to the earlier collider's object and then to the later one's,
                // leaving out a side that does not want this call in the present step.
                for (auto [self, other] : {pair, std::pair{pair.second, pair.first}})
                    if (recorderOf(self)->wants & call)
                        calls.push_back(made[self].collider->gameObject().name() + " " + what +
                                        " " + made[other].collider->gameObject().name());
            };
            // The difference between two steps decides the call: a pair only in before has ended,
            // one only in now has begun, and one in both goes on. What a listener wanted earlier
            // plays no part.
            for (auto pair : before)
                if (!now.count(pair)) tell(pair, "exit", TriggerListener::kExit);
            for (auto pair : now)
                if (!before.count(pair)) tell(pair, "enter", TriggerListener::kEnter);
            for (auto pair : now)
                if (before.count(pair)) tell(pair, "stay", TriggerListener::kStay);
            // An assertion that ends the test at the first wrong step; going on would mostly
            // repeat the same difference.
            ASSERT_EQ(heard, calls) << c.what << ", step " << step;
            contacts += int(now.size());
            before = now;
        }
        // An average of more than 20 contacts a step. Without this bound the comparison could pass
        // on a nearly empty room.
        EXPECT_GT(contacts, 150 * 20) << "the room should be crowded";
        scene.Unload();
    }
}

// One step of a case. The change named by then is made before the step runs, together with the new
// wishes.
struct WishStep {
    unsigned wants;  // what the pet's listener wants in this step
    enum class Then {
        Nothing,
        Apart,
        Back,
        GateOff,
        OwnOff,
        GateGone
    } then = Then::Nothing;  // before it
};
struct WishCase {
    const char* what;
    std::vector<WishStep> steps;
    std::vector<std::string> heard;
};

// A pet standing in a gate hears what it wants when it wants it, and what a contact is (begun,
// going on, ended) never depends on whether anyone listened before.
TEST_F(PhysicsTriggers, AListenerHearsTheCallsItWantsWhenItWantsThem) {
    using T = TriggerListener;
    using Then = WishStep::Then;
    // In the case of stays only, the five steps bring enter, stay, exit, enter and stay, so two
    // calls are heard. In the last case the exit falls in the step that wanted nothing, and it is
    // not kept for later.
    const std::vector<WishCase> cases = {
        {"wanting nothing as the contact begins, then everything: it goes on",
         {{0}, {T::kAll}, {T::kAll}},
         {"pet stay gate", "pet stay gate"}},
        {"enters only", {{T::kEnter}, {T::kEnter}, {T::kEnter, Then::Apart}}, {"pet enter gate"}},
        {"stays only, through a step apart",
         {{T::kStay}, {T::kStay}, {T::kStay, Then::Apart}, {T::kStay, Then::Back}, {T::kStay}},
         {"pet stay gate", "pet stay gate"}},
        {"exits only, the gate switched off",
         {{T::kExit}, {T::kExit}, {T::kExit, Then::GateOff}, {T::kExit}},
         {"pet exit gate"}},
        {"exits only, its own collider switched off",
         {{T::kExit}, {0}, {T::kExit, Then::OwnOff}, {T::kExit}},
         {"pet exit gate"}},
        {"exits only, the gate destroyed",
         {{T::kExit}, {T::kExit}, {T::kExit, Then::GateGone}, {T::kExit}},
         {"pet exit gate"}},
        {"an exit wanted only after the contact ended is not heard",
         {{T::kAll}, {0, Then::Apart}, {T::kAll}},
         {"pet enter gate"}},
    };
    for (const WishCase& c : cases) {
        BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1});
        gate->isTrigger = true;
        GameObject* pet = Object("pet", {0.2f, 0});
        auto* own = pet->AddComponent<CircleCollider2D>();
        Body(pet, RigidbodyType2D::Kinematic);
        std::vector<std::string> heard;
        auto* listener = pet->AddComponent<ContactRecorder>();
        listener->heard = &heard;
        for (const WishStep& step : c.steps) {
            // The wish and the change are both in place before the step, so the listener is asked
            // with the wish of the step in which the call falls due.
            listener->wants = step.wants;
            if (step.then == Then::Apart) pet->transform().SetPosition({5, 0});
            if (step.then == Then::Back) pet->transform().SetPosition({0.2f, 0});
            if (step.then == Then::GateOff) gate->SetEnabled(false);
            if (step.then == Then::OwnOff) own->SetEnabled(false);
            if (step.then == Then::GateGone) {
                scene.Destroy(&gate->gameObject());
                // Cleared so that the clean-up after the steps does not destroy the gate a second
                // time.
                gate = nullptr;
            }
            Step();
        }
        EXPECT_EQ(heard, c.heard) << c.what;
        if (gate) scene.Destroy(&gate->gameObject());
        scene.Destroy(pet);
        Step();
    }
}

// ---- Bodies -----------------------------------------------------------------------------------

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, DynamicBodyFallsOntoAStaticFloorAndRestsThere) {
    Box("floor", {0, 0}, {20, 1});
    GameObject* crate = Object("crate", {0, 5});
    crate->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = Body(crate, RigidbodyType2D::Dynamic);

    Step(10);
    EXPECT_LT(crate->transform().position().y, 4.9f);
    // With the ten before, 150 steps or 3 s. The fall of 4 units takes about 0.9 s, which leaves
    // time to settle and fall asleep.
    Step(140);
    // The floor's top is at 0.5 and the crate's half height is 0.5, so it rests at 1. The
    // tolerance covers the small gap or overlap Box2D allows at a contact.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-4f);
    EXPECT_EQ(crate->transform().position(), body->position());
    // At rest it sleeps, and a sleeping body stands exactly still.
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->velocity(), (Vector2{0, 0}));
}

TEST_F(PhysicsBodies, GravityScaleSetsHowFastABodyFalls) {
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        GameObject* o = Object("ball", {0, 5});
        o->AddComponent<CircleCollider2D>();
        Body(o, RigidbodyType2D::Dynamic)->SetGravityScale(scale);
        const int n = 10;
        Step(n);
        // Box2D integrates velocity first, then position, once per step.
        float g = 9.81f * scale, dt = Time::fixedDeltaTime;
        // At scale 1, ten steps of 0.02 s give a speed of 1.962. The distance adds up the speeds
        // of the steps, 1 + 2 + ... + 10 = 55 times 9.81 * 0.0004, about 0.216, so the ball is at
        // 4.784.
        EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -g * dt * n, 1e-4f) << scale;
        EXPECT_NEAR(o->transform().position().y, 5 - g * dt * dt * n * (n + 1) / 2, 1e-4f) << scale;
        scene.Destroy(o);
        Step();
    }
}

struct ForceCase {
    ForceMode2D mode;
    Vector2 push;
    float mass;
    float expectedSpeed;  // after one step
};

TEST_F(PhysicsBodies, ForcesChangeTheVelocityByTheBodysOwnMass) {
    // Without gravity the vertical speed comes from the push alone.
    world().SetGravity({0, 0});
    const std::vector<ForceCase> cases = {
        {ForceMode2D::Force, {0, 250}, 1, 250 * Time::fixedDeltaTime},
        {ForceMode2D::Force, {0, 100}, 2, 100 * Time::fixedDeltaTime / 2},
        {ForceMode2D::Impulse, {0, 10}, 2, 5},
        {ForceMode2D::Impulse, {0, -3}, 0.5f, -6},
    };
    // A force works for one step and is divided by the mass: 100 * 0.02 / 2 = 1. An impulse is
    // divided by the mass alone, without the step length: 10 / 2 = 5 and -3 / 0.5 = -6.
    for (const ForceCase& c : cases) {
        GameObject* o = Object("crate", {0, 0});
        o->AddComponent<BoxCollider2D>()->size = {2, 2};  // an area of 4 must not count as mass
        Rigidbody2D* body = Body(o, RigidbodyType2D::Dynamic);
        body->SetMass(c.mass);
        body->AddForce(c.push, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().y, c.expectedSpeed, 1e-4f);
        Step();  // a force lasts one step
        EXPECT_NEAR(body->velocity().y, c.expectedSpeed, 1e-4f);
        scene.Destroy(o);
        Step();
    }
}

TEST_F(PhysicsBodies, ForceAskedForBeforeTheBodyExistsIsApplied) {
    world().SetGravity({0, 0});
    Rigidbody2D* body = nullptr;
    {
        // While the scope is open the component exists but its Box2D body does not, so the push
        // and the velocity have to be kept until it closes.
        BuildScope build(scene);
        GameObject* o = Object("crate", {0, 0});
        body = o->AddComponent<Rigidbody2D>();
        body->AddForce({0, 3}, ForceMode2D::Impulse);
        body->SetVelocity({1, 0});
    }
    Step();
    // Both requests must survive, although the velocity was set after the impulse: (1, 0) and the
    // push of 3 add up to (1, 3). No mass is set, so the impulse of 3 shows that the body weighs
    // 1.
    EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 3, 1e-5f);
}

TEST_F(PhysicsBodies, KinematicBodyMovesByItsVelocityAloneAndByMovePosition) {
    GameObject* pet = Object("pet", {0, 0});
    pet->AddComponent<CircleCollider2D>();
    Rigidbody2D* body = Body(pet, RigidbodyType2D::Kinematic);
    body->SetVelocity({2, 0});
    body->AddForce({0, 1000});  // forces do not move kinematic bodies
    Step(50);
    EXPECT_NEAR(pet->transform().position().x, 2, 1e-3f);
    EXPECT_EQ(pet->transform().position().y, 0);
    EXPECT_EQ(body->velocity(), (Vector2{2, 0}));

    // The step ends exactly on the target, without the 0.04 units its velocity would add, and the
    // velocity reported afterwards is still the one that was set.
    body->MovePosition({3, 1});
    Step();
    EXPECT_EQ(pet->transform().position(), (Vector2{3, 1}));
    EXPECT_EQ(body->velocity(), (Vector2{2, 0}));
}

// The room's pets walk by setting their transforms on kinematic bodies. Wherever the pet went,
// the queries, the triggers, the body itself, its velocity and a crate falling on it find it
// there, also after steps in which nothing else moved.
TEST_F(PhysicsBodies, AKinematicBodyMovedByCodeIsWhereItsTransformSaysForEveryoneAsking) {
    GameObject* pet = Object("pet", {0, 0});
    auto* shape = pet->AddComponent<BoxCollider2D>();
    shape->size = {2, 0.5f};
    Rigidbody2D* body = Body(pet, RigidbodyType2D::Kinematic);
    BoxCollider2D* gate = Box("gate", {6, 3}, {1, 1});
    gate->isTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<TriggerLog>();
    Step(40);  // long enough for Box2D to let a still body sleep

    for (int i = 1; i <= 12; ++i) {
        // Half a unit and one degree a step, ending at (6, 3) with 12 degrees, in the middle of
        // the gate. The position is compared exactly, so the step may not nudge what the code has
        // set.
        pet->transform().SetPosition({0.5f * float(i), 3});
        pet->transform().SetRotation(float(i));
        Step();
        EXPECT_EQ(pet->transform().position(), (Vector2{0.5f * float(i), 3})) << i;
    }
    ASSERT_FALSE(gateLog->calls.empty());
    EXPECT_EQ(gateLog->calls.front(), "enter pet");
    EXPECT_EQ(body->position(), (Vector2{6, 3}));
    EXPECT_NEAR(body->rotation(), 12, 1e-5f);
    // The gate ends at x 6.5, so this point belongs to the pet alone. The origin, where the pet
    // slept, must be empty.
    EXPECT_EQ(world().OverlapPoint({6.9f, 3}), shape);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);

    pet->transform().SetRotation(0);
    body->SetVelocity({5, 0});  // 0.1 units a step, from where the code left it
    Step();
    EXPECT_NEAR(pet->transform().position().x, 6.1f, 1e-4f);
    body->SetVelocity({0, 0});

    // The body is moved by its transform and given a step before the crate appears, so the crate
    // falls onto the new place. The pet's half height of 0.25 and the crate's 0.5 put it at 0.75.
    pet->transform().SetPosition({20, 0});
    Step();
    GameObject* crate = Object("crate", {20, 2});
    crate->AddComponent<BoxCollider2D>();
    Body(crate, RigidbodyType2D::Dynamic);
    Step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.03f);  // on the pet, not through it
}

TEST_F(PhysicsBodies, BodyOutOfTheSimulationStaysPutAndKeepsItsVelocity) {
    GameObject* pet = Object("pet", {0, 5});
    pet->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = Body(pet, RigidbodyType2D::Dynamic);
    Step(10);
    body->SetSimulated(false);
    Vector2 where = pet->transform().position(), speed = body->velocity();
    body->AddForce({0, 500});  // ignored while out
    Step(20);
    EXPECT_EQ(pet->transform().position(), where);
    EXPECT_EQ(world().OverlapPoint(where), nullptr);

    body->SetSimulated(true);
    EXPECT_EQ(body->velocity(), speed);
    Step();
    EXPECT_LT(pet->transform().position().y, where.y);
    // One step of gravity, about 0.196, on top of the speed kept from before. A push stored while
    // the body was out would show up here.
    EXPECT_NEAR(body->velocity().y, speed.y - 9.81f * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsBodies, SleepingBodyFallsWhenItsFloorGoesOrItIsMovedByCode) {
    BoxCollider2D* floor = Box("floor", {0, 0}, {20, 1});
    GameObject* crate = Object("crate", {0, 2});
    crate->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = Body(crate, RigidbodyType2D::Dynamic);
    Step(100);
    ASSERT_FALSE(body->IsAwake());

    // A sleeping body is skipped by the simulation, so a move by code has to wake it or it would
    // hang in the air.
    crate->transform().SetPosition({3, 5});
    Step(5);
    EXPECT_LT(crate->transform().position().y, 5);
    EXPECT_NEAR(crate->transform().position().x, 3, 1e-4f);
    Step(100);
    ASSERT_FALSE(body->IsAwake());

    float resting = crate->transform().position().y;
    // The crate itself is untouched here; moving its support has to wake it.
    floor->transform().SetPosition({0, -3});  // the floor slides away from under it
    Step(5);
    // Five steps of free fall make 15 * 9.81 * 0.0004, about 0.059 units, just over the 0.05 asked
    // for, so the crate must start falling at once.
    EXPECT_LT(crate->transform().position().y, resting - 0.05f);
    Step(100);
    ASSERT_FALSE(body->IsAwake());

    resting = crate->transform().position().y;
    // Switching the floor's collider off must wake the crate in the same way as sliding it away
    // did.
    floor->SetEnabled(false);
    Step(5);
    EXPECT_LT(crate->transform().position().y, resting - 0.05f);
}

TEST_F(PhysicsBodies, ColliderAddedBeforeItsBodyMovesWithIt) {
    GameObject* crate = Object("crate", {0, 0});
    crate->AddComponent<BoxCollider2D>();
    world().OverlapPoint({0, 0});  // the collider is built as a static one first
    Rigidbody2D* body = Body(crate, RigidbodyType2D::Kinematic);
    GameObject* lid = Object("lid", {0, 0}, crate);
    lid->transform().localPosition = {1, 0};
    lid->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    body->SetVelocity({1, 0});
    Step(50);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    // After one second at speed 1 the crate covers x 0.5 to 1.5. The lid, one unit further on,
    // covers 1.75 to 2.25 and has been carried along without a body of its own.
    EXPECT_EQ(world().OverlapPoint({1, 0}), crate->GetComponent<Collider2D>());
    EXPECT_EQ(world().OverlapPoint({2, 0}), lid->GetComponent<Collider2D>());
    EXPECT_EQ(lid->GetComponent<Collider2D>()->attachedRigidbody(), body);
}

TEST_F(PhysicsBodies, FrozenRotationKeepsTheBodyUpright) {
    world().SetGravity({0, 0});
    GameObject* a = Object("a", {0, 0});
    a->AddComponent<BoxCollider2D>();
    Rigidbody2D* spinning = Body(a, RigidbodyType2D::Dynamic);
    spinning->SetAngularVelocity(90);
    GameObject* b = Object("b", {5, 0});
    b->AddComponent<BoxCollider2D>();
    Rigidbody2D* frozen = Body(b, RigidbodyType2D::Dynamic);
    // Frozen before the spin is set, so the later angular velocity must have no effect. The other
    // body turns 90 degrees in the same second and shows that the spin itself works.
    frozen->SetFreezeRotation(true);
    frozen->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(a->transform().rotation(), 90, 0.1f);
    EXPECT_EQ(b->transform().rotation(), 0);
}

}  // namespace
