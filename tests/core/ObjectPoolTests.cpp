/*
 * Checks a pool that hands out components of a declared type, oldest first, and builds another
 * when its queue is empty. Declare makes the first stock, Pull takes one out and calls OnPull, and
 * Push puts it back. Wrong use is logged instead of thrown.
 */
#include <gtest/gtest.h>

#include "core/IPoolable.h"
#include "core/ObjectPool.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

class Pooled final : public engine::Component, public IPoolable {
public:
    int pulls = 0;
    int pushes = 0;
    void OnPull() override { ++pulls; }
    void OnPush() override { ++pushes; }
};

void PooledTemplate(engine::GameObject& root) {
    root.AddComponent<Pooled>();
}

TEST(ObjectPoolTest, PullsOldestFirstAndMakesMoreWhenEmpty) {
    engine::Scene scene("Pool");
    auto* pool = scene.CreateGameObject("Pool")->AddComponent<ObjectPool>();
    pool->Declare<Pooled>(PooledTemplate, 2);
    ASSERT_EQ(pool->gameObject().childCount(), 2u) << "the pool itself is the parent";
    Pooled* first = pool->Pull<Pooled>();
    Pooled* second = pool->Pull<Pooled>();
    EXPECT_EQ(first->gameObject().GetSiblingIndex(), 0);
    // The test has pushed nothing yet: the stock made by Declare has already gone through OnPush
    // once, so a new object starts in its put-away state.
    EXPECT_EQ(first->pushes, 1);
    EXPECT_EQ(first->pulls, 1);
    Pooled* third = pool->Pull<Pooled>();  // the queue is empty: a new one, pulled
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->pulls, 1);
    pool->Push(first);
    // All three objects were out, so the queue held only the returned one, and it must be reused
    // instead of a fourth being made.
    EXPECT_EQ(pool->Pull<Pooled>(), first);
}

TEST(ObjectPoolTest, NullPushAndUndeclaredTypesAreLogged) {
    engine::Scene scene("Pool");
    auto* pool = scene.CreateGameObject("Pool")->AddComponent<ObjectPool>();
    engine::LogCapture log;
    EXPECT_EQ(pool->Pull<Pooled>(), nullptr);
    // A stock of zero still declares the type, so the null push below is the only mistake left to
    // log.
    pool->Declare<Pooled>(PooledTemplate, 0);
    pool->Push<Pooled>(nullptr);
    EXPECT_TRUE(log.Contains("ObjectPool: (anonymous namespace)::Pooled was never declared"));
    EXPECT_TRUE(log.Contains("Push<(anonymous namespace)::Pooled>(null)"));
}

}  // namespace
