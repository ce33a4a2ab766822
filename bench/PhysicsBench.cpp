// The cost of the room's physics: one fixed step with crates settling on a floor and pets
// walking back and forth through each other's trigger areas, and one pointer hit test.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

using namespace engine;

struct Room {
    Scene scene{"physics bench"};
    std::vector<Rigidbody2D*> pets;

    explicit Room(int crates, int petCount) {
        GameObject* floor = scene.CreateGameObject("floor");
        floor->AddComponent<BoxCollider2D>()->size = {40, 1};
        for (int i = 0; i < crates; ++i) {
            GameObject* crate = scene.CreateGameObject("crate");
            // Crates start in rows of 20, one unit apart and 1.1 up per row, so boxes of 0.9 don't
            // overlap at first: crate 25 stands at (-5, 3.1).
            crate->transform().SetPosition({float(i % 20) - 10, 2 + float(i / 20) * 1.1f});
            crate->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
            crate->AddComponent<Rigidbody2D>();
        }
        for (int i = 0; i < petCount; ++i) {
            GameObject* pet = scene.CreateGameObject("pet");
            pet->transform().SetPosition({float(i) - float(petCount) / 2, -1});
            pet->AddComponent<CircleCollider2D>()->isTrigger = true;
            auto* body = pet->AddComponent<Rigidbody2D>();
            body->SetBodyType(RigidbodyType2D::Kinematic);
            // Odd pets go right and even ones left, so pet 1 at -4 heads for pet 2 at -3 when
            // there are ten.
            body->SetVelocity({i % 2 ? 1.0f : -1.0f, 0});
            pets.push_back(body);
        }
    }
    // Pets turn at the walls, so they keep meeting.
    void Turn() {
        for (Rigidbody2D* pet : pets) {
            Vector2 v = pet->velocity();
            float x = pet->position().x;
            // Turns only a pet still heading outwards. Without the test of v.x, one that is still
            // past 9 on the next step would be flipped back out again.
            if ((x > 9 && v.x > 0) || (x < -9 && v.x < 0)) pet->SetVelocity({-v.x, 0});
        }
    }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Room room(int(state.range(0)), 10);
    PhysicsWorld& world = room.scene.System<PhysicsWorld>();
    for (auto _ : state) {
        room.Turn();
        world.FixedStep(room.scene, Time::fixedDeltaTime);
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(50)->Arg(300);

void BM_PointerHitTest(benchmark::State& state) {
    Room room(int(state.range(0)), 10);
    PhysicsWorld& world = room.scene.System<PhysicsWorld>();
    // Untimed steps let the crates drop first; the loop below never steps the world, so every hit
    // test queries the same resting places.
    for (int i = 0; i < 100; ++i)
        world.FixedStep(room.scene, Time::fixedDeltaTime);
    float x = -10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetRayIntersection({x, 1}));
        // Sweeps the pointer from -10 in steps of 0.37 to about 10.35, then starts over, so hits
        // and gaps are both sampled.
        x = x > 10 ? -10 : x + 0.37f;
    }
}
BENCHMARK(BM_PointerHitTest)->Arg(50)->Arg(300);

}  // namespace
