/*
 * Tests the room's floor: its static pointer is set while the scene lives and null once the scene
 * is gone, and random positions stay inside one rectangle while coming close to all four edges.
 * The position test builds no scene, because the query is static.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "room/FlatComponent.h"

namespace {

TEST(FlatComponentTest, TheLiveFloorIsReachableWhileItsSceneLives) {
    {
        engine::Scene scene("BaseScene");
        FlatComponent* floor = nullptr;
        {
            engine::BuildScope build(scene);
            floor = scene.CreateGameObject("Floor")->AddComponent<FlatComponent>();
        }
        EXPECT_EQ(FlatComponent::_, floor);
    }
    EXPECT_EQ(FlatComponent::_, nullptr);
}

TEST(FlatComponentTest, RandomPositionsCoverTheWholeUnevenFloorAndNothingElse) {
    // A fixed seed makes the 20000 draws repeatable, so the near-edge checks cannot pass on one
    // run and fail on the next.
    engine::Random::InitState(7);
    float minX = 100, maxX = -100, minY = 100, maxY = -100;
    for (int i = 0; i < 20000; ++i) {
        engine::Vector2 p = FlatComponent::getRandomPosition();
        ASSERT_GE(p.x, -9.0f);
        ASSERT_LE(p.x, 10.0f);
        ASSERT_GE(p.y, -2.3f);
        ASSERT_LE(p.y, -0.3f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_LT(minX, -8.95f);
    EXPECT_GT(maxX, 9.95f) << "the floor reaches further right than left";
    EXPECT_LT(minY, -2.29f);
    EXPECT_GT(maxY, -0.31f);
}

}  // namespace
