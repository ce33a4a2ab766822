// Animation state machines: parameters, transitions, triggers, exit times, poses and frames,
// and the pets' controller as the game drives it.
#include <nlohmann/json.hpp>

#include "RenderTestKit.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using test::SceneWithCamera;

// The JSON text must be well formed, or parse throws here before FromJson sees it. The name is the
// one that FromJson puts into its log message when it rejects the content.
std::shared_ptr<const AnimatorController> Controller(const char* json, const char* name = "test") {
    return AnimatorController::FromJson(nlohmann::json::parse(json), name);
}

// idle -jump-> jump -jump-> land -(end)-> idle: a trigger that is not consumed would run
// straight through to land.
const char* kJumper = R"({
  "parameters": [{"name": "jump", "type": "trigger"}, {"name": "speed", "type": "float"}],
  "states": [{"name": "idle", "length": 1}, {"name": "jump", "length": 1},
             {"name": "land", "length": 0.5, "loop": false}],
  "transitions": [{"from": "idle", "to": "jump", "conditions": [{"parameter": "jump"}]},
                  {"from": "jump", "to": "land", "conditions": [{"parameter": "jump"}]},
                  {"from": "land", "to": "idle"}]
})";

// A sprite object with an Animator beside its renderer, in a scene of its own. The object's name,
// pet, is what the animator's warnings carry, and the plain pointers refer to components in the
// scene of s.
struct AnimatedSprite {
    SceneWithCamera s;
    engine::SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    explicit AnimatedSprite(std::shared_ptr<const AnimatorController> controller) {
        renderer = s.AddSprite("pet", nullptr, {0, 0});
        animator = renderer->gameObject().AddComponent<Animator>();
        animator->SetController(std::move(controller));
    }
};

// The trigger must vanish with the transition it fires. Both idle and jump test the same trigger,
// so one left set would carry the animator on to land within the 30 frames that follow.
TEST(Animator, ATriggerFiresExactlyOneTransitionAndIsConsumed) {
    AnimatedSprite a(Controller(kJumper));
    EXPECT_EQ(a.animator->currentStateName(), "idle");
    a.animator->SetTrigger("jump");
    a.animator->SetTrigger("jump");  // set twice before a frame: still one trigger
    a.s.Frames(1);
    EXPECT_EQ(a.animator->currentStateName(), "jump");
    EXPECT_FALSE(a.animator->GetTrigger("jump"));
    a.s.Frames(30);
    EXPECT_EQ(a.animator->currentStateName(), "jump");
    // Set again, it takes the next transition; the end of "land" leads back without one.
    a.animator->SetTrigger("jump");
    a.s.Frames(1);
    EXPECT_EQ(a.animator->currentStateName(), "land");
    // The way out of land has no conditions and no exit time, so it is taken when the state's 0.5
    // seconds are over. These frames cover that.
    a.s.Frames(40);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
}

// A trigger is used up only by a transition that tests it. Land's own transition has no
// conditions, so the trigger outlives the state and fires as soon as idle looks at it.
TEST(Animator, AnUnusedTriggerWaitsUntilAStateTestsIt) {
    AnimatedSprite a(Controller(kJumper));
    a.animator->Play("land");
    a.animator->SetTrigger("jump");  // land does not test it
    a.s.Frames(1);
    EXPECT_EQ(a.animator->currentStateName(), "land");
    EXPECT_TRUE(a.animator->GetTrigger("jump"));
    a.s.Frames(40);  // back in idle, which tests it: on to jump, once
    // Jump and not land: the waiting trigger paid for one step only.
    EXPECT_EQ(a.animator->currentStateName(), "jump");
    EXPECT_FALSE(a.animator->GetTrigger("jump"));
}

TEST(Animator, AnotherControllerRestartsTheAnimator) {
    auto jumper = Controller(kJumper);
    // The same content under another name, so the restart below cannot come from a difference in
    // states or parameters.
    auto other = Controller(kJumper, "other");
    AnimatedSprite a(jumper);
    a.animator->SetFloat("speed", 3);
    a.animator->SetTrigger("jump");
    a.s.Frames(10);
    ASSERT_EQ(a.animator->currentStateName(), "jump");
    ASSERT_GT(a.animator->stateTime(), 0);
    // The same controller again changes nothing.
    a.animator->SetController(jumper);
    EXPECT_EQ(a.animator->currentStateName(), "jump");
    EXPECT_EQ(a.animator->GetFloat("speed"), 3);
    // Another one starts over: default state, from its start, parameters at their defaults.
    a.animator->SetTrigger("jump");
    // The trigger set just before is still pending when the controllers change. If it survived,
    // the five frames below would take idle on to jump.
    a.animator->SetController(other);
    EXPECT_EQ(a.animator->controller(), other);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
    EXPECT_EQ(a.animator->stateTime(), 0);
    EXPECT_EQ(a.animator->GetFloat("speed"), 0);
    EXPECT_FALSE(a.animator->GetTrigger("jump"));
    a.s.Frames(5);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
}

// The condition holds from the first frame, so only the exit time keeps the state. It is a share
// of the length: 0.5 of 1 second is 0.5 s. Four steps of 0.1 reach 0.4 and stay in eat; two more
// reach 0.6 and leave it.
TEST(Animator, ExitTimeHoldsATransitionUntilThatShareOfTheStateHasPlayed) {
    AnimatedSprite a(Controller(R"({
      "parameters": [{"name": "done", "type": "bool"}],
      "states": [{"name": "eat", "length": 1}, {"name": "rest"}],
      "transitions": [{"from": "eat", "to": "rest", "exitTime": 0.5,
                       "conditions": [{"parameter": "done", "mode": "if"}]}]})"));
    a.animator->SetBool("done", true);
    a.s.Frames(4, 0.1f);
    EXPECT_EQ(a.animator->currentStateName(), "eat");
    a.s.Frames(2, 0.1f);
    EXPECT_EQ(a.animator->currentStateName(), "rest");
}

// Values between two keys are interpolated linearly. At 0.5 s, midway between the keys at 0 and 1,
// offset y goes from 0 to 0.5, scale x from 1 to 1.5, rotation from 0 to 45 and alpha from 1 to
// 0.5.
TEST(Animator, PosesFollowTheirKeyframesAndLoop) {
    AnimatedSprite a(Controller(R"({
      "states": [{"name": "bob", "length": 2, "pose": [
        {"time": 0, "offset": [0, 0], "scale": [1, 1], "rotation": 0, "alpha": 1},
        {"time": 1, "offset": [0, 1], "scale": [2, 1], "rotation": 90, "alpha": 0},
        {"time": 2, "offset": [0, 0], "scale": [1, 1], "rotation": 0, "alpha": 1}]}]})"));
    a.s.Frames(5, 0.1f);  // half way to the first key
    engine::SpriteRenderer::Pose pose = a.renderer->pose;
    EXPECT_NEAR(pose.offset.y, 0.5f, 1e-4);
    EXPECT_NEAR(pose.scale.x, 1.5f, 1e-4);
    EXPECT_NEAR(pose.rotation, 45, 1e-3);
    EXPECT_NEAR(pose.alpha, 0.5f, 1e-4);
    // In all 25 steps have run. The state is 2 s long and loops, so 2.5 s is read as 0.5 s and
    // gives the first value again; rounding in the summed steps needs the wider tolerance.
    a.s.Frames(20, 0.1f);  // 2.5 s: the second pass, a quarter in
    EXPECT_NEAR(a.renderer->pose.offset.y, 0.5f, 1e-3);
    // A controller without poses leaves the identity pose.
    a.animator->SetController(Controller(R"({"states": [{"name": "still"}]})"));
    EXPECT_EQ(a.renderer->pose, engine::SpriteRenderer::Pose{});
}

// While a state with frames plays, its pictures replace the renderer's sprite; a state without
// frames shows the renderer's own. The comparisons rely on LoadSprite giving an equal sprite for
// the same path.
TEST(Animator, FrameStatesLendTheirSpritesAndGiveTheRenderersOwnBack) {
    test::TempAssets assets;
    assets.Write("art/a.svg", test::SquareSvg("#ff0000"));
    assets.Write("art/b.svg", test::SquareSvg("#00ff00"));
    assets.Write("art/own.svg", test::SquareSvg("#0000ff"));
    auto own = engine::Resources::LoadSprite("art/own");
    AnimatedSprite a(Controller(R"({
      "parameters": [{"name": "clean", "type": "trigger"}],
      "states": [{"name": "idle"},
                 {"name": "mop", "frames": ["art/a", "art/b"], "fps": 10, "loop": false}],
      "transitions": [{"from": "idle", "to": "mop", "conditions": [{"parameter": "clean"}]},
                      {"from": "mop", "to": "idle", "exitTime": 1}]})"));
    // The renderer's own sprite has to be in place before mop starts, as it is the one to be given
    // back.
    a.renderer->sprite = own;
    a.animator->SetTrigger("clean");
    a.s.Frames(1, 0.05f);
    EXPECT_EQ(a.renderer->sprite, engine::Resources::LoadSprite("art/a"));
    // At 10 frames per second each picture lasts 0.1 s, so this step moves from the first to the
    // second. The two steps after it pass the end at 0.2 s, where exit time 1 lets the state go.
    a.s.Frames(1, 0.1f);
    EXPECT_EQ(a.renderer->sprite, engine::Resources::LoadSprite("art/b"));
    a.s.Frames(2, 0.1f);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
    EXPECT_EQ(a.renderer->sprite, own);
}

TEST(AnimatorController, MalformedControllersAreReportedByNameAndYieldNothing) {
    // Each entry is valid JSON with one fault in its meaning: no states, a transition to an
    // unknown state, an undeclared parameter, mode if on a float, mode ifNot on a trigger, an
    // unknown parameter type, and a length that is not a number.
    const char* broken[] = {
        R"({"states": []})",
        R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "nowhere"}]})",
        R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "conditions": [{"parameter": "ghost"}]}]})",
        R"({"parameters": [{"name": "x", "type": "float"}], "states": [{"name": "a"}],
            "transitions": [{"to": "a", "conditions": [{"parameter": "x", "mode": "if"}]}]})",
        R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "a"}],
            "transitions": [{"to": "a", "conditions": [{"parameter": "t", "mode": "ifNot"}]}]})",
        R"({"parameters": [{"name": "x", "type": "colour"}], "states": [{"name": "a"}]})",
        R"({"states": [{"name": "a", "length": "long"}]})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        // A capture for each case, so the count of exactly one line cannot include a message from
        // the case before.
        engine::LogCapture log;
        EXPECT_EQ(Controller(json, "animations/broken"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].text.starts_with("Unreadable asset: animations/broken ("))
            << log.Lines()[0].text;
    }
}

// An unknown name and a name of another type are separate warnings. Three identical calls log one
// line, and reading the unknown parameter, which gives false, adds none.
TEST(Animator, AnUnknownParameterIsWarnedAboutOnceAndChangesNothing) {
    AnimatedSprite a(Controller(kJumper));
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        a.animator->SetBool("isFlying", true);
    a.animator->SetBool("speed", true);  // a float, not a bool
    EXPECT_FALSE(a.animator->GetBool("isFlying"));
    EXPECT_EQ(a.animator->GetFloat("speed"), 0);
    EXPECT_EQ(log.Count("Animator of pet: parameter 'isFlying' does not exist"), 1);
    EXPECT_EQ(log.Count("Animator of pet: parameter 'speed' is of another type"), 1);
}

// Parameters are found by their whole name, also among names of one length or one beginning.
TEST(Animator, EachParameterIsFoundByItsWholeName) {
    // The names are chosen to be confused: moveX and moveY differ in the last letter, isSleeping
    // begins isSleepingLong, isSleepinG differs by case alone, and the empty name is a valid one.
    // A parameter without a type is a float.
    AnimatedSprite a(Controller(R"({
      "parameters": [{"name": "moveX"}, {"name": "moveY"}, {"name": "isSleeping", "type": "bool"},
                     {"name": "isSleepingLong", "type": "bool"}, {"name": "isSleepy"},
                     {"name": "isSleepinG", "type": "bool"}, {"name": ""}],
      "states": [{"name": "idle"}]
    })"));
    engine::LogCapture log;
    a.animator->SetFloat("moveY", 2);
    a.animator->SetBool("isSleepingLong", true);
    a.animator->SetBool("isSleepinG", true);
    a.animator->SetFloat("isSleepy", 3);
    a.animator->SetFloat("", 4);
    a.animator->SetBool("isSleepingL", true);  // no such parameter: warned
    EXPECT_EQ(a.animator->GetFloat("moveX"), 0);
    EXPECT_EQ(a.animator->GetFloat("moveY"), 2);
    EXPECT_FALSE(a.animator->GetBool("isSleeping"));
    EXPECT_TRUE(a.animator->GetBool("isSleepinG"));
    EXPECT_TRUE(a.animator->GetBool("isSleepingLong"));
    EXPECT_EQ(a.animator->GetFloat("isSleepy"), 3);
    EXPECT_EQ(a.animator->GetFloat(""), 4);
    EXPECT_EQ(log.Count("Animator of pet: parameter 'isSleepingL' does not exist"), 1);
    // The misspelt name is the only warning, so every other call found a parameter of the right
    // type.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A parameter named once is set as by its name: in the controller the animator runs now, on
// whichever animator it is given to, and warned about like a name when there is none.
TEST(Animator, AParameterNamedOnceFollowsTheControllerAndTheAnimator) {
    // Here speed is at index 0 and jump at 1; in kJumper it is the other way round. An index kept
    // from one controller would therefore hit the jump trigger in the other.
    const char* kSpeedFirst =
        R"({"parameters": [{"name": "speed"}, {"name": "jump", "type": "trigger"}],
                                  "states": [{"name": "idle"}]})";
    AnimatedSprite a(Controller(kJumper));
    AnimatedSprite b(Controller(kSpeedFirst));
    engine::AnimatorParameter speed("speed");
    engine::LogCapture log;
    // The same parameter object goes from a to b and back to a, so whatever it remembers of one
    // controller must not be used for the other.
    a.animator->SetFloat(speed, 2);
    b.animator->SetFloat(speed, 3);
    a.animator->SetFloat(speed, 4);
    EXPECT_EQ(a.animator->GetFloat("speed"), 4);
    EXPECT_EQ(b.animator->GetFloat("speed"), 3);
    EXPECT_FALSE(b.animator->GetTrigger("jump"));

    // Now the change is on one animator: speed moves from index 1 to 0. A stale index would leave
    // speed unset, and the next two checks would show it.
    a.animator->SetController(Controller(kSpeedFirst));  // the same name at another index
    a.animator->SetFloat(speed, 5);
    EXPECT_EQ(a.animator->GetFloat("speed"), 5);
    EXPECT_FALSE(a.animator->GetTrigger("jump"));

    a.animator->SetBool(speed, true);  // a float, not a bool: as by name
    EXPECT_EQ(a.animator->GetFloat("speed"), 5);
    engine::AnimatorParameter flying("isFlying");
    for (int i = 0; i < 3; ++i)
        a.animator->SetBool(flying, true);
    EXPECT_EQ(log.Count("Animator of pet: parameter 'speed' is of another type"), 1);
    EXPECT_EQ(log.Count("Animator of pet: parameter 'isFlying' does not exist"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The pets' controller with the parameters the pet code sets.
struct PetCase {
    // Printed by SCOPED_TRACE to tell which row failed; the last field is the state expected after
    // the second set of frames.
    const char* name;
    bool dead, sleeping;
    float lying, moveX, moveY;
    const char* state;
};

// The rows also fix which state wins when several apply: dead over sleeping, sleeping over lying,
// and walking over lying.
TEST(Animator, ThePetControllerFollowsThePetsState) {
    const PetCase cases[] = {
        {"standing", false, false, 0, 0, 0, "idle"},
        {"walking right", false, false, 0, 2, 0, "walk"},
        {"walking down", false, false, 0, 0, -2, "walk"},
        {"lying", false, false, 1, 0, 0, "lie"},
        {"lying then walking", false, false, 1, -2, 0, "walk"},
        {"asleep", false, true, 0, 0, 0, "sleep"},
        {"asleep while lying", false, true, 1, 0, 0, "sleep"},
        {"dead", true, false, 0, 0, 0, "dead"},
        {"dead in its sleep", true, true, 0, 0, 0, "dead"},
    };
    test::SourceAssets assets;
    auto pet = AnimatorController::Load("animations/pet");
    ASSERT_TRUE(pet);
    for (const PetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new animator for each row, so no state or parameter carries over; the loaded
        // controller is shared and const.
        AnimatedSprite a(pet);
        engine::LogCapture log;
        a.animator->SetBool("isX_X", c.dead);
        a.animator->SetBool("isSleeping", c.sleeping);
        a.animator->SetFloat("isLying", c.lying);
        a.s.Frames(3);  // lying first, then walking: one transition per frame
        // Movement is set only after lying has had its frames, so the row that lies and then walks
        // must leave lie for walk, and not merely go from idle to walk.
        a.animator->SetFloat("moveX", c.moveX);
        a.animator->SetFloat("moveY", c.moveY);
        a.s.Frames(3);
        EXPECT_EQ(a.animator->currentStateName(), c.state);
        // No warning means that the controller declares all five parameters set above, each with
        // the type the calls use.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(Animator, APetWakesUpAndComesBackToLife) {
    test::SourceAssets assets;
    AnimatedSprite a(AnimatorController::Load("animations/pet"));
    a.animator->SetBool("isSleeping", true);
    a.s.Frames(2);
    ASSERT_EQ(a.animator->currentStateName(), "sleep");
    EXPECT_LT(a.renderer->pose.offset.y, 0);  // down in its bed
    EXPECT_LT(a.animator->PartPose("legFrontNear").rotation, -45) << "its legs tucked under";
    a.animator->SetBool("isSleeping", false);
    a.s.Frames(2);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
    a.animator->SetBool("isX_X", true);
    // More frames than for the other changes, because the checks below read the pose as well as
    // the state.
    a.s.Frames(60);
    ASSERT_EQ(a.animator->currentStateName(), "dead");
    EXPECT_LT(a.animator->CurrentPose().offset.y, 0) << "lying down";
    EXPECT_GT(a.animator->PartPose("head").rotation, 10) << "its head resting";
    // A part the controller does not know gets the identity pose, so a caller can apply the result
    // without testing for it.
    EXPECT_EQ(a.animator->PartPose("unknown"), engine::SpriteRenderer::Pose{});
    a.animator->SetBool("isX_X", false);  // resurrected
    a.s.Frames(2);
    EXPECT_EQ(a.animator->currentStateName(), "idle");
}

}  // namespace
