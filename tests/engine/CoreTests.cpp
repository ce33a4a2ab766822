/*
 * Checks the engine's core behaviour: component lifecycle order, object hierarchy, events,
 * routines, scene changes, random ranges and the logging of exceptions. Small components write
 * strings into a shared call log, and the tests compare the order and number of those strings
 * after running frames. Most scene tests call RunFrame on a local scene and set the static Time
 * fields by hand, while the scene manager test goes through Tick. The fixture empties the log and
 * resets time before a test, so expected counts and times start from a known state. Event and
 * random tests need neither and use plain TEST.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Shared by the recording components and the test bodies. Tests also clear it halfway through, so
// that later counts cover only the phase after the clear.
std::vector<std::string> g_calls;

// Records its lifecycle moments into g_calls as "<name>.<moment>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}

protected:
    void Awake() override { g_calls.push_back(m_name + ".Awake"); }
    void Start() override { g_calls.push_back(m_name + ".Start"); }
    void Update() override { g_calls.push_back(m_name + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_name + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(m_name + ".FixedUpdate"); }
    void OnDestroy() override { g_calls.push_back(m_name + ".OnDestroy"); }

private:
    std::string m_name;
};

// Finds another object's component when created, as the game's controllers do.
class Finder : public Component {
public:
    Recorder* found = nullptr;

protected:
    // Logs the outcome of the search as well as storing it, so a test can tell from the log alone
    // whether the other component could already be found at creation time.
    void Awake() override {
        found = scene().FindObjectOfType<Recorder>();
        g_calls.push_back(found ? "Finder.Awake found" : "Finder.Awake missed");
    }
};

// Adds a component of its own when created, as a view adds the button of its background.
class Spawner : public Component {
protected:
    // The entry is pushed before the component is added, so the log places this creation step
    // ahead of anything the new component records.
    void Awake() override {
        g_calls.push_back("spawner.Awake");
        gameObject().AddComponent<Recorder>("spawned");
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // Time is static and tests change it: one leaves timeScale at 0.5, which would halve the
        // game time of a later test that scales its frames by it.
        Time::Reset();
    }
    // Scenes are registered through static calls, so a registration would otherwise outlast the
    // test that made it.
    void TearDown() override { SceneManager::ClearRegistry(); }
    int Count(const std::string& call) const {
        return int(std::count(g_calls.begin(), g_calls.end(), call));
    }
    // Gives the position of the first matching entry. A call that was never logged gives
    // g_calls.size(), so it cannot pass as the earlier of two calls.
    std::size_t IndexOf(const std::string& call) const {
        return std::size_t(std::find(g_calls.begin(), g_calls.end(), call) - g_calls.begin());
    }
};

TEST_F(CoreTest, EveryComponentOfABuildIsCreatedBeforeAnyFirstFrame) {
    Scene scene("Test");
    {
        // The inner block matters: creation steps are held back while this scope is open and run
        // when it closes, before the frame below.
        BuildScope build(scene);
        scene.CreateGameObject("finder")->AddComponent<Finder>();
        // Made after the finder, yet the finder's creation step already sees it.
        scene.CreateGameObject("late")->AddComponent<Recorder>("late");
    }
    SceneManager::Tick(0.016f);  // no current scene: only advances time
    scene.RunFrame();
    ASSERT_EQ(g_calls.front(), "Finder.Awake found");
    EXPECT_LT(IndexOf("late.Awake"), IndexOf("late.Start"));
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
    EXPECT_LT(IndexOf("late.Update"), IndexOf("late.LateUpdate"));
}

// A view is added to its root first and hides its panel when created: it must be created after
// everything built under it, also after what their creation adds.
TEST_F(CoreTest, AComponentAddedToComeAfterTheBuildIsCreatedLast) {
    Scene scene("Test");
    {
        BuildScope build(scene);
        GameObject* view = scene.CreateGameObject("view");
        view->AddComponentAfterBuild<Recorder>("view");
        GameObject* label = scene.CreateGameObject("label", view);
        label->AddComponent<Spawner>();
        label->AddComponent<Recorder>("label");
        EXPECT_TRUE(g_calls.empty()) << "nothing is created while the build is open";
    }
    // The four entries are spawner.Awake, spawned.Awake, label.Awake and view.Awake. The spawned
    // one only comes into being while the build is closing, and view must still come after it.
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls.back(), "view.Awake") << ::testing::PrintToString(g_calls);
    g_calls.clear();
    scene.CreateGameObject("alone")->AddComponentAfterBuild<Recorder>("alone");
    EXPECT_EQ(g_calls, std::vector<std::string>{"alone.Awake"}) << "no build open: at once";
}

TEST_F(CoreTest, DestroyedObjectGetsNoFurtherFramesAndLeavesAtTheEndOfTheFrame) {
    Scene scene("Test");
    GameObject* parent = scene.CreateGameObject("parent");
    parent->AddComponent<Recorder>("parent");
    GameObject* child = scene.CreateGameObject("child", parent);
    child->AddComponent<Recorder>("child");
    // One full frame first, so that the missing Update calls later are due to the destruction and
    // not to components that had never started.
    scene.RunFrame();

    // Only the parent is destroyed explicitly; the child has to go with it and get its own
    // OnDestroy.
    scene.Destroy(parent);
    EXPECT_EQ(scene.Find("parent"), parent) << "still there until the frame ends";
    // Drops the Update entries of the first frame, which would otherwise make the zero counts
    // below fail.
    g_calls.clear();
    scene.RunFrame();
    EXPECT_EQ(Count("parent.Update"), 0);
    EXPECT_EQ(Count("child.Update"), 0);
    EXPECT_EQ(Count("parent.OnDestroy"), 1);
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(CoreTest, InactiveObjectsGetNoFrameCallsAndAreCreatedWhenActivated) {
    Scene scene("Test");
    GameObject* object = scene.CreateGameObject("sleeper");
    // Must come before AddComponent: on an active object with no build open, Awake would run at
    // once and the log would not stay empty.
    object->SetActive(false);
    object->AddComponent<Recorder>("sleeper");
    scene.RunFrame();
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    // Awake comes from SetActive itself, without a frame in between; Start and Update wait for the
    // next RunFrame.
    EXPECT_EQ(g_calls, std::vector<std::string>{"sleeper.Awake"});
    scene.RunFrame();
    EXPECT_EQ(Count("sleeper.Start"), 1);
    EXPECT_EQ(Count("sleeper.Update"), 1);
}

// The frame calls only the components that have work in it: one with nothing to do in a moment
// beside one that has, and those that come, start or are switched on after frames have run.
class Idle : public Component {};

TEST_F(CoreTest, WhatComesOrIsSwitchedOnBetweenFramesJoinsTheNextFrame) {
    Scene scene("Test");
    scene.CreateGameObject("idle")->AddComponent<Idle>();
    scene.CreateGameObject("a")->AddComponent<Recorder>("a");
    auto* off = scene.CreateGameObject("off")->AddComponent<Recorder>("off");
    // Switches off the component, not its object. Start is held back along with Update until it is
    // enabled again.
    off->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        scene.RunFrame();
    EXPECT_EQ(Count("a.Update"), 3);
    EXPECT_EQ(Count("a.LateUpdate"), 3);
    EXPECT_EQ(Count("off.Start"), 0);

    off->SetEnabled(true);
    scene.RunFrame();
    EXPECT_EQ(Count("off.Start"), 1);
    EXPECT_EQ(Count("off.Update"), 1);
    off->SetEnabled(false);
    scene.RunFrame();
    EXPECT_EQ(Count("off.Update"), 1) << "switched off again: no more frames";

    scene.CreateGameObject("b")->AddComponent<Recorder>("b");
    scene.RunFrame();
    EXPECT_EQ(Count("b.Start"), 1);
    EXPECT_EQ(Count("b.Update"), 1);
    // The log is not cleared in this test, so the count adds up: 3 frames in the loop, then one
    // each after enabling, disabling and adding b, makes 6.
    EXPECT_EQ(Count("a.Update"), 6);
}

// A routine that waits until it is let go; the scene tests the wait each time it ticks the
// routines of its component.
class Noter : public Component {
public:
    bool go = false;
    // The name is taken by value so that the coroutine keeps its own copy. A reference to the
    // caller's temporary string would dangle once the routine suspends, and the name is used again
    // after the wait.
    Routine Note(std::string name) {
        g_calls.push_back(name + " began");
        co_await WaitUntil([this] { return go; });
        g_calls.push_back(name + " resumed");
    }
};

class Starter : public Component {
public:
    // Both pointers must be set before the second frame, when StartOthers uses them without a null
    // check.
    Noter* before = nullptr;
    Noter* after = nullptr;

protected:
    void Start() override { StartCoroutine(StartOthers()); }

private:
    Routine StartOthers() {
        // Moves the starts out of Start and into the ticking of routines in the following frame,
        // which is the case under test.
        co_await NextFrame();
        before->StartCoroutine(before->Note("before"));
        after->StartCoroutine(after->Note("after"));
        // Set only after both routines have begun, so each of them reaches its wait with go still
        // false and has to be tested again to resume.
        before->go = after->go = true;
    }
};

// The routines run in creation order: a first routine that a routine starts on a component
// made later is tested again in the same frame, one on a component made earlier in the next.
TEST_F(CoreTest, ARoutineStartedByARoutineRunsInCreationOrder) {
    Scene scene("Test");
    // The creation order before, starter, after decides the result, so these three lines must not
    // be reordered.
    auto* before = scene.CreateGameObject("before")->AddComponent<Noter>();
    auto* starter = scene.CreateGameObject("starter")->AddComponent<Starter>();
    auto* after = scene.CreateGameObject("after")->AddComponent<Noter>();
    starter->before = before;
    starter->after = after;
    scene.RunFrame();
    // RunFrame is called directly and not through SceneManager::Tick, so the test moves the frame
    // count on itself between frames.
    ++Time::frameCount;
    scene.RunFrame();
    // In the second frame starter begins both notes. The turn of after is still to come, so it
    // resumes in that frame; the turn of before has passed, so it resumes in the third.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before began", "after began", "after resumed"}));
    ++Time::frameCount;
    scene.RunFrame();
    EXPECT_EQ(g_calls.back(), "before resumed");
}

TEST_F(CoreTest, FixedStepRunsEveryTwentyMillisecondsOfGameTime) {
    Scene scene("Test");
    scene.CreateGameObject("body")->AddComponent<Recorder>("body");
    // 0.1 s of game time holds five steps of 0.02 s, hence the five FixedUpdate calls from a
    // single frame.
    Time::deltaTime = 0.1f;
    scene.RunFrame();
    EXPECT_EQ(Count("body.FixedUpdate"), 5);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f) << "restored after the fixed steps";
}

TEST_F(CoreTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    Scene scene("Test");
    GameObject* root = scene.CreateGameObject("root");
    GameObject* a = scene.CreateGameObject("a", root);
    GameObject* b = scene.CreateGameObject("b", root);
    GameObject* c = scene.CreateGameObject("c", root);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Indices count from 0, so a, b, c become b, c, a.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    // A null parent detaches c from root but keeps it in the scene, so root is left with b and a,
    // and Find still returns c.
    c->SetParent(nullptr);
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(scene.Find("c"), c);
}

TEST_F(CoreTest, WorldPositionFollowsParentsAndStaysWhenReparented) {
    Scene scene("Test");
    GameObject* room = scene.CreateGameObject("room");
    room->transform().localPosition = {10, 0};
    room->transform().localScale = {2, 2};
    GameObject* pet = scene.CreateGameObject("pet", room);
    pet->transform().localPosition = {1, 1};
    // The parent's scale applies to the local position before its offset is added: 10 + 2 * 1 = 12
    // and 0 + 2 * 1 = 2.
    EXPECT_EQ(pet->transform().position(), Vector2(12, 2));
    // The room's offset and scale stop applying here, so SetParent has to rework the local
    // position from (1, 1) to keep the pet at the same world point.
    pet->SetParent(nullptr);
    EXPECT_EQ(pet->transform().position(), Vector2(12, 2));
}

// ---- Events ----

struct Listener {
    int calls = 0;
    void OnIt(int) { ++calls; }
};

TEST(EventTest, SameHandlerTwiceIsCalledTwiceAndRemovalTakesOne) {
    Event<int> event;
    Listener listener;
    event.Add(&listener, &Listener::OnIt);
    event.Add(&listener, &Listener::OnIt);
    event.Invoke(1);
    EXPECT_EQ(listener.calls, 2);
    // A subscription is matched by object and method together. With two equal ones, one call takes
    // away one, so the next raise adds 1 and the count goes from 2 to 3.
    event.Remove(&listener, &Listener::OnIt);
    event.Invoke(1);
    EXPECT_EQ(listener.calls, 3);
    event.Remove(&listener, &Listener::OnIt);
    event.Remove(&listener, &Listener::OnIt);  // nothing left to remove: no effect
    event.Invoke(1);
    EXPECT_EQ(listener.calls, 3);
}

TEST(EventTest, RemovalTakesTheLastAddedSubscription) {
    Event<> event;
    std::vector<std::string> order;
    Listener other;
    Event<int> typed;
    typed.Add(&other, &Listener::OnIt);
    // Lambdas cannot be compared with each other, so the token returned by Add is what identifies
    // the subscription for Remove.
    auto first = event.Add([&] { order.push_back("first"); });
    event.Add([&] { order.push_back("second"); });
    auto third = event.Add([&] { order.push_back("third"); });
    event.Remove(third);
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    event.Remove(first);
    order.clear();
    event.Invoke();
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    Listener stranger;
    typed.Remove(&stranger, &Listener::OnIt);  // another object's subscription stays
    typed.Invoke(0);
    EXPECT_EQ(other.calls, 1);
}

TEST(EventTest, UnsubscribingWhileRaisingIsSafeAndTakesEffectNextTime) {
    Event<> event;
    int a = 0, b = 0;
    // Declared ahead of the first handler, which captures it by reference. The real token is
    // assigned before the first Invoke, so the handler never removes with the initial 0.
    Event<>::Token tokenB = 0;
    auto tokenA = event.Add([&] {
        ++a;
        event.Remove(tokenB);
        event.Add([&] { ++b; });  // added during the raise: called from the next raise on
    });
    tokenB = event.Add([&] { ++b; });
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "the raise walks the handlers it started with";
    // Without this the first handler would run again, raise a to 2 and add one more handler. Now
    // only the one added during the first raise is left, which takes b from 1 to 2.
    event.Remove(tokenA);
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

// ---- Routines ----

class Waiter : public Component {
public:
    std::vector<std::string> steps;
    Routine Wait() {
        steps.push_back("begin");
        co_await WaitForSeconds(1.0);
        steps.push_back("after 1 s");
        // Awaiting another routine holds this one until the nested one has finished. The nested
        // 0.5 s count from the moment of this call, not from the start of Wait.
        co_await Nested();
        steps.push_back("end");
    }
    Routine Nested() {
        co_await WaitForSeconds(0.5);
        steps.push_back("nested");
    }

protected:
    void Start() override { StartCoroutine(Wait()); }
};

TEST_F(CoreTest, RoutineWaitFollowsScaledGameTime) {
    Scene scene("Test");
    auto* waiter = scene.CreateGameObject("w")->AddComponent<Waiter>();
    // Plays the part of the game loop: scales the real time step, adds it to the game time, counts
    // the frame and only then runs it, so that waits are tested against the new time.
    auto frame = [&](float dt) {
        Time::deltaTime = dt * Time::timeScale;
        Time::time += Time::deltaTime;
        ++Time::frameCount;
        scene.RunFrame();
    };
    frame(0.1f);
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"begin"});
    Time::timeScale = 0.5f;  // from now on two real seconds make one second of game time
    // Adds 1.0 * 0.5. Unscaled, the time would already be 1.1 here and the wait would be over.
    frame(1.0f);             // game time 0.6
    frame(0.9f);             // 1.05: not yet the 1.1 the wait ends at
    EXPECT_EQ(waiter->steps.size(), 1u);
    frame(0.2f);  // 1.15
    EXPECT_EQ(waiter->steps.back(), "after 1 s");
    frame(0.8f);  // 1.55: the nested wait ends at 1.65
    EXPECT_EQ(waiter->steps.back(), "after 1 s");
    // Game time reaches 1.75, past 1.65. The nested routine ends and the outer one goes on to its
    // last step in the same frame.
    frame(0.4f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin", "after 1 s", "nested", "end"}));
    EXPECT_FALSE(waiter->HasRunningRoutines());
}

TEST_F(CoreTest, RoutineEndsWithItsObject) {
    Scene scene("Test");
    GameObject* object = scene.CreateGameObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    Time::deltaTime = 0.1f;
    scene.RunFrame();
    // Makes sure the routine is still waiting, as otherwise destroying the object would prove
    // nothing. The waiter pointer must not be used after the next RunFrame, which frees the
    // component.
    ASSERT_TRUE(waiter->HasRunningRoutines());
    scene.Destroy(object);
    scene.RunFrame();  // the routine frame is freed with the object (ASan would flag a leak)
    EXPECT_EQ(scene.Find("w"), nullptr);
}

TEST_F(CoreTest, DeactivatingAnObjectEndsItsRoutines) {
    Scene scene("Test");
    GameObject* object = scene.CreateGameObject("w");
    auto* waiter = object->AddComponent<Waiter>();
    scene.RunFrame();
    object->SetActive(false);
    // The routines end within SetActive, with no further frame needed. The object still exists, so
    // waiter remains valid to ask.
    EXPECT_FALSE(waiter->HasRunningRoutines());
}

// ---- Scene manager ----

struct Counter {
    static inline int survivors = 0;
};

TEST_F(CoreTest, SceneLoadReplacesTheSceneAfterTheFrameWhileStaticsSurvive) {
    // The function is the scene's builder and runs when the scene is loaded, so registering alone
    // records no calls.
    SceneManager::Register("A",
                           [](Scene& s) { s.CreateGameObject("a")->AddComponent<Recorder>("a"); });
    SceneManager::Register("B",
                           [](Scene& s) { s.CreateGameObject("b")->AddComponent<Recorder>("b"); });
    // Loads at once, so the Tick below already has a current scene to run. LoadScene further down
    // only asks for the change.
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    Counter::survivors = 7;
    SceneManager::Tick(0.016f);
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    EXPECT_EQ(SceneManager::Current()->name(), "A") << "replaced only at the end of the frame";
    // Removes the a.Update of the first Tick, so the count of 1 below speaks of the old scene's
    // last frame alone.
    g_calls.clear();
    SceneManager::Tick(0.016f);
    EXPECT_EQ(Count("a.Update"), 1) << "the old scene still runs its last frame";
    // The old scene is torn down before the new one is built, so components of the two never
    // overlap.
    EXPECT_LT(IndexOf("a.OnDestroy"), IndexOf("b.Awake"));
    EXPECT_EQ(SceneManager::Current()->name(), "B");
    EXPECT_EQ(Counter::survivors, 7);
}

TEST_F(CoreTest, UnknownSceneIsRefusedWithAnError) {
    // Has to exist before the call, so that the error is among the lines it collects.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
}

// ---- Random ----

TEST(RandomTest, IntRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    // A fixed seed makes the loop draw the same numbers on each run, so a failure can be repeated.
    Random::InitState(42);
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        float f = Random::Range(-2.0f, -0.5f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, -0.5f);
    }
    // An empty range returns its bound, although max is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "seeded draws repeat";
}

}  // namespace

namespace {

class Thrower : public engine::Component {
public:
    engine::Routine Fail() {
        // Puts the throw into the next frame's routine tick, so it does not come out of
        // StartCoroutine inside Start.
        co_await engine::NextFrame();
        throw std::runtime_error("the routine broke");
    }

protected:
    void Start() override { StartCoroutine(Fail()); }
    void Update() override { throw std::runtime_error("the update broke"); }
};

TEST_F(CoreTest, AFailingComponentIsLoggedAndTheFrameGoesOn) {
    engine::Scene scene("Test");
    // Created ahead of the good component, whose updates must still arrive after this one has
    // thrown.
    scene.CreateGameObject("bad")->AddComponent<Thrower>();
    scene.CreateGameObject("good")->AddComponent<Recorder>("good");
    engine::LogCapture log;
    scene.RunFrame();
    ++engine::Time::frameCount;
    scene.RunFrame();
    EXPECT_EQ(Count("good.Update"), 2);
    // Two frames give two entries: a component that throws in Update is not switched off but
    // called again in the next frame.
    EXPECT_EQ(log.Count("Exception in Update: the update broke"), 2);
    // The routine is started in the first frame and throws in the second, after its wait, so it is
    // logged once.
    EXPECT_EQ(log.Count("Exception in a routine: the routine broke"), 1);
}

}  // namespace
