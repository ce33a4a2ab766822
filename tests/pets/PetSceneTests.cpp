/*
 * Pets and droppings built from the game's templates run here in a small simulated world, and what
 * the scene shows of them is read back from their components: animator states and controllers,
 * particle effects, the need bubble, the dropping objects and the debug overlay. A test sets the
 * template first, then adopts a pet or raises the dropping count, changes the record, clock or
 * pointer, and steps frames before it looks. That order matters, since the template has to be in
 * place when the object is built. Some checks deliberately run with no frame in between, because a
 * frame would recompute the values just written.
 */
#include <gtest/gtest.h>

#include "PetWorld.h"
#include "core/AnimalSO.h"
#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "pets/MovementController.h"
#include "pets/PetAge.h"
#include "pets/PetDebug.h"
#include "pets/PetDialogController.h"
#include "pets/PetFood.h"
#include "pets/PetRig.h"
#include "pets/PetSleep.h"
#include "pets/Poo.h"
#include "scenes/PetTemplate.h"
#include "scenes/PooTemplate.h"

namespace {

// A world whose pets are built from the game's pet template.
class PetSceneTest : public ::testing::Test {
protected:
    // Set before a test body runs, so a pet adopted through this fixture already gets the full
    // template: rig, animator, effects and meal object.
    PetSceneTest() { w.manager->petTemplate = PetTemplate; }

    // The controller's asset path, as the species names it.
    static std::string ControllerOf(const PetController* pet) {
        // A controller's name carries no folder while the species' fields hold the whole path, so
        // the prefix is put back before comparing. A pet without an animator or controller gives
        // an empty string, which fails the comparison instead of dereferencing null.
        return pet->PetAnimator && pet->PetAnimator->controller()
                   ? "animations/" + pet->PetAnimator->controller()->name()
                   : "";
    }
    // The name must be that of a child which the pet template creates, as the lookup is used
    // without a null check.
    static engine::ParticleSystem* Effect(PetController* pet, const char* name) {
        return pet->gameObject().FindChild(name)->GetComponent<engine::ParticleSystem>();
    }

    // Googletest constructs the fixture anew for each test, so clock, inventory and pets do not
    // carry over from one test to the next.
    PetWorld w;
};

TEST_F(PetSceneTest, APlacedPetShowsItsSpeciesAtItsAgeStage) {
    PetController* pet = w.AdoptAndPlace("BlackCat", "Tom");
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->gameObject().name(), "Tom");
    ASSERT_NE(pet->petRig, nullptr);
    ASSERT_TRUE(pet->petRig->built()) << "drawn as its breed's puppet";
    EXPECT_EQ(pet->petRig->ageStage(), 1);
    EXPECT_EQ(ControllerOf(pet), pet->SObj->Age1AnimalAnimator) << "a newborn is a baby";
    // The state is read only after a frame has run. Both resting states are accepted, so the test
    // does not depend on which one the pet has taken up.
    w.Frame();
    EXPECT_TRUE(pet->PetAnimator->IsInState("idle") || pet->PetAnimator->IsInState("lie"));
}

// One age and the stage expected for it; the age is counted back from the pet's own current time.
struct StageCase {
    double ageDays;
    int stage;  // 1 baby, 2 young, 3 adult
};

// Both ends of the young stage belong to it: 1.0 and 3.0 days give stage 2, while 3.001 days,
// about 86 seconds later, is already adult.
TEST_F(PetSceneTest, TheStageIsYoungFromExactlyOneDayToExactlyThreeDays) {
    PetController* pet = w.AdoptAndPlace();
    const StageCase cases[] = {{0.5, 1}, {1.0, 2}, {3.0, 2}, {3.001, 3}};
    for (const StageCase& c : cases) {
        // The birth date is set from the pet's Now and no frame runs before the check, so time
        // cannot drift past a boundary such as exactly 3.0 days.
        pet->Data->DateOfBirthTimestamp = pet->Now - c.ageDays * 86400;
        // Called directly, so that the cases need not wait for the periodic check.
        pet->Age->SetAgeAnimation();
        const AnimalSO& s = *pet->SObj;
        const std::string& expected = c.stage == 1   ? s.Age1AnimalAnimator
                                      : c.stage == 2 ? s.Age2AnimalAnimator
                                                     : s.Age3AnimalAnimator;
        EXPECT_EQ(ControllerOf(pet), expected) << c.ageDays << " days";
    }
}

TEST_F(PetSceneTest, TheAgeStageIsCheckedEveryFifteenSeconds) {
    PetController* pet = w.AdoptAndPlace();  // checked when it started
    // Two days old now, hence young, but the baby's controller stays until the next periodic
    // check.
    pet->Data->DateOfBirthTimestamp -= 2 * 86400;
    w.Frames(14 * 60);
    EXPECT_EQ(ControllerOf(pet), pet->SObj->Age1AnimalAnimator);
    // 840 frames have passed, 14 seconds at 60 a second; 61 more make 901, one frame beyond the 15
    // seconds.
    w.Frames(61);
    EXPECT_EQ(ControllerOf(pet), pet->SObj->Age2AnimalAnimator);
}

// The two flags are written to the animator alone, not to the pet's record, and no frame runs
// afterwards. If they are still set after SetAgeAnimation, they were kept on the animator and not
// restored from the record.
TEST_F(PetSceneTest, ANewControllerKeepsTheDeadAndSleepingPose) {
    PetController* pet = w.AdoptAndPlace();
    pet->PetAnimator->SetBool(ConstAnimation::petX_X, true);
    pet->PetAnimator->SetBool(ConstAnimation::petSleep, true);
    pet->Age->SetAgeAnimation();
    EXPECT_TRUE(pet->PetAnimator->GetBool(ConstAnimation::petX_X));
    EXPECT_TRUE(pet->PetAnimator->GetBool(ConstAnimation::petSleep));
}

// The switch is flipped three times: to night, back to day, and to night again once the pet is
// dead. The last flip shows that death outranks sleep, in the pose as well as in the effect.
TEST_F(PetSceneTest, SleepAndDeathShowTheirPosesAndEffects) {
    PetController* pet = w.AdoptAndPlace();
    engine::ParticleSystem* zzz = Effect(pet, "Zzz");
    w.night->DayNightChange();
    w.Frames(2);
    EXPECT_TRUE(pet->PetAnimator->IsInState("sleep"));
    EXPECT_TRUE(zzz->isPlaying());
    w.night->DayNightChange();
    w.Frames(2);
    EXPECT_FALSE(zzz->isPlaying());
    // One second more than aliveDuration, so the next frame finds the pet's time run out.
    w.Away(GameConfigRepo::aliveDuration + 1);
    w.Frame();
    EXPECT_TRUE(pet->Data->IsX_X);
    EXPECT_TRUE(pet->PetAnimator->IsInState("dead"));
    w.night->DayNightChange();
    w.Frames(2);
    EXPECT_FALSE(zzz->isPlaying()) << "a dead pet's sleep shows no z's";
    EXPECT_TRUE(pet->PetAnimator->IsInState("dead"));
}

TEST_F(PetSceneTest, StrokingShowsHeartsAndACoinEveryThreeSeconds) {
    PetController* pet = w.AdoptAndPlace();
    engine::ParticleSystem* hearts = Effect(pet, "Hearts");
    engine::ParticleSystem* coins = Effect(pet, "Coins");
    w.Press(pet);
    w.Frames(2);
    EXPECT_TRUE(hearts->isPlaying());
    EXPECT_FALSE(coins->isPlaying());
    // With the two frames above this makes 182 frames, just over three seconds of stroking.
    w.Frames(3 * 60);
    // A short burst may have stopped emitting by now while its coins are still in the air, so
    // either sign counts.
    EXPECT_TRUE(coins->isPlaying() || coins->particleCount() > 0) << "a coin was paid";
    w.Release();
    w.Frame();
    EXPECT_FALSE(hearts->isPlaying());
}

TEST_F(PetSceneTest, WashingShowsSoapBubbles) {
    PetController* pet = w.AdoptAndPlace();
    engine::ParticleSystem* bubbles = Effect(pet, "Bubbles");
    // Choosing the bath first is what turns the same press from stroking into washing; that is why
    // the hearts must stay off.
    w.controller->ClickBath();
    w.Press(pet);
    w.Frames(3);
    EXPECT_TRUE(bubbles->isPlaying());
    EXPECT_FALSE(Effect(pet, "Hearts")->isPlaying());
    w.Release();
    w.Frame();
    EXPECT_FALSE(bubbles->isPlaying());
}

// Feed is tried twice on a cat: with cat food, which is eaten, and with dog food, which is refused
// but still leaves its controller on the meal's animator.
TEST_F(PetSceneTest, TheMealShowsTheFoodUntilItIsEatenAndKeepsARefusedFoodsAnimation) {
    PetController* pet = w.AdoptAndPlace();
    engine::GameObject* meal = pet->Food->animationObject();
    ASSERT_FALSE(meal->activeSelf());
    auto fish = PetWorld::Food(PetType::Cat, 0.5f);
    fish->eatingAnimation = "animations/meal_CatFish";
    ASSERT_TRUE(pet->Food->Feed(*fish));
    EXPECT_TRUE(meal->activeSelf());
    auto* animator = meal->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->controller()->name(), "meal_CatFish");
    w.Frame();
    EXPECT_NE(meal->GetComponent<engine::SpriteRenderer>()->sprite, nullptr) << "the food shows";
    // At the pet's mouth, on the floor in front of it.
    const engine::Vector2 mouth = pet->petRig->FoodSpot();
    EXPECT_NEAR(meal->transform().position().x, mouth.x, 1e-4);
    EXPECT_NEAR(meal->transform().position().y, mouth.y, 1e-4);
    EXPECT_LT(std::abs(mouth.x - pet->transform().position().x), 1.0f) << "beside the pet";
    // 81 frames since feeding, about 1.35 seconds; the meal's 1.3 seconds end after 78.
    w.Frames(80);
    EXPECT_FALSE(meal->activeSelf()) << "hidden once the 1.3 s meal is over";
    auto bone = PetWorld::Food(PetType::Dog, 0.5f, "Bone");
    bone->eatingAnimation = "animations/mop";  // any other controller
    EXPECT_FALSE(pet->Food->Feed(*bone));
    EXPECT_EQ(animator->controller()->name(), "mop") << "the dog food's animation stays";
}

TEST_F(PetSceneTest, TheLyingRoutineRunsForALivingPetOnlyAndARevivedPetStartsANewOne) {
    PetController* pet = w.AdoptAndPlace();
    // The record is held apart from the controller because revival is followed by a fresh lookup:
    // after Resurect the pet is found again through its record, and the old pointer is no longer
    // used.
    auto record = pet->Data;
    EXPECT_TRUE(pet->HasRunningRoutines());
    w.Away(GameConfigRepo::aliveDuration + 1);
    w.Frames(2);
    // 210 frames of a third of a second are 70 seconds.
    w.Frames(210, 1.0f / 3);  // the routine's longest wait, in the longest frames counted whole
    EXPECT_FALSE(pet->HasRunningRoutines()) << "ended for good";
    w.inventory->Gems = 50;
    ASSERT_TRUE(w.manager->Resurect(record));
    w.Frames(2);
    PetController* revived = w.PetOf(*record);
    ASSERT_NE(revived, nullptr);
    EXPECT_TRUE(revived->HasRunningRoutines());
}

TEST_F(PetSceneTest, AWalkingPetFacesItsWayAndDrivesTheWalkPose) {
    PetController* pet = w.AdoptAndPlace();
    MovementController* move = pet->Move;
    ASSERT_NE(move, nullptr);
    // Wait out the first pause, then watch the walk.
    float minX = 0, maxX = 0;
    bool sawRight = false, sawLeft = false;
    // At most 24000 frames, 400 seconds at 60 a second; the loop ends as soon as the pet has been
    // seen walking both ways.
    for (int i = 0; i < 60 * 400; ++i) {
        w.Frame();
        if (!move->IsMoving) continue;
        const float x = pet->PetAnimator->GetFloat(ConstAnimation::moveX);
        const float y = pet->PetAnimator->GetFloat(ConstAnimation::moveY);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        EXPECT_LE(std::abs(x), 2.0f + 1e-5f);
        EXPECT_LE(std::abs(y), 2.0f + 1e-5f);
        EXPECT_EQ(pet->petRig->flipX, x > 0) << "mirrored exactly when walking right";
        // The margin of 0.1 keeps a walk that is almost straight up or down from counting as left
        // or right.
        sawRight |= x > 0.1f;
        sawLeft |= x < -0.1f;
        // Leaving here, on a frame in which the pet moves, is what lets the walk state be checked
        // after the loop.
        if (sawRight && sawLeft) break;
    }
    EXPECT_TRUE(sawRight && sawLeft);
    EXPECT_TRUE(pet->PetAnimator->IsInState("walk"));
}

TEST_F(PetSceneTest, APetStrokedForAMinuteSitsFifteenToTwoMinutesAfterwards) {
    PetController* pet = w.AdoptAndPlace();
    w.Press(pet);
    w.Frames(60 * 60);
    w.Release();
    // Taken before the frame that follows the release, so the measured pause can be off by about a
    // frame; the 0.1 second margins below absorb that.
    const double end = w.clock->Now();
    const engine::Vector2 at = pet->transform().position();
    w.Frame();
    const double pause = pet->Move->nextMoveTimestamp() - end;
    EXPECT_GE(pause, GameConfigRepo::petSittingDurationMin - 0.1);
    EXPECT_LE(pause, GameConfigRepo::petSittingDurationMax + 0.1);
    // Steps are 0.1 seconds long, so the loop stops one step early: a further frame could reach
    // the end of the pause and let the pet walk.
    while (w.clock->Now() + 0.1 < pet->Move->nextMoveTimestamp()) {
        w.Frame(0.1f);
        ASSERT_EQ(pet->transform().position(), at) << "it sits until the pause ends";
    }
}

TEST_F(PetSceneTest, TwoIdlePetsOnEachOtherBothSetOff) {
    PetController* a = w.AdoptAndPlace("BlackCat", "A");
    PetController* b = w.AdoptAndPlace("ShibaDog", "B");
    a->transform().SetPosition({5, -5});
    b->transform().SetPosition({-5, -5});
    w.Frames(3);  // apart: nothing happens
    // Neither pet may be due to leave by itself, or the checks after the contact would pass
    // without it.
    ASSERT_GT(a->Move->nextMoveTimestamp(), w.clock->Now() + 1);
    ASSERT_GT(b->Move->nextMoveTimestamp(), w.clock->Now() + 1);
    b->transform().SetPosition(a->transform().position());
    // The contact takes two frames to show: this one brings both departure times down to the
    // present, the next one starts the walks.
    w.Frame();
    EXPECT_LE(a->Move->nextMoveTimestamp(), w.clock->Now());
    EXPECT_LE(b->Move->nextMoveTimestamp(), w.clock->Now());
    w.Frame();
    EXPECT_TRUE(a->Move->IsMoving);
    EXPECT_TRUE(b->Move->IsMoving);
    EXPECT_NE(a->Move->destination(), b->Move->destination()) << "each towards its own point";
}

// A walking pet neither sends others off nor is sent off; once it stops on an idle pet, their
// contact, going on all along, sends both off.
TEST_F(PetSceneTest, APetThatStopsOnAnIdlePetSendsItOffAndIsSentOff) {
    PetController* a = w.AdoptAndPlace("BlackCat", "A");
    PetController* b = w.AdoptAndPlace("ShibaDog", "B");
    b->transform().SetPosition({0, -1});
    a->transform().SetPosition({-0.3f, -1});
    a->Move->WalkTo({0.3f, -1});  // over b, 0.6 units: about 36 frames
    // Compared for exact equality in the loop, so even a small shift of b's departure during the
    // walk is caught.
    const double pause = b->Move->nextMoveTimestamp();
    ASSERT_GT(pause, w.clock->Now() + 10);
    w.Frame();
    ASSERT_TRUE(a->Move->IsMoving);
    // The limit of 120 frames is over three times the expected walk. The check stands before the
    // step, so the frame in which a arrives, and b may be sent off, is not held against the old
    // pause.
    for (int i = 0; i < 120 && a->Move->IsMoving; ++i) {
        EXPECT_EQ(b->Move->nextMoveTimestamp(), pause) << "frame " << i;
        w.Frame();
    }
    ASSERT_FALSE(a->Move->IsMoving) << "a has arrived";
    EXPECT_LE(a->Move->nextMoveTimestamp(), w.clock->Now());
    EXPECT_LE(b->Move->nextMoveTimestamp(), w.clock->Now());
}

TEST_F(PetSceneTest, APetOnADroppingKeepsSitting) {
    w.controller->pooTemplate = PooTemplate;
    PetController* pet = w.AdoptAndPlace();
    w.controller->pooAmount = 1;
    w.Frame();
    engine::GameObject* dropping = nullptr;
    // No parent for droppings is set in this test, so the new one is looked for among the scene's
    // root objects.
    for (const auto& root : w.scene.roots())
        if (root->GetComponent<Poo>()) dropping = root.get();
    ASSERT_NE(dropping, nullptr);
    dropping->transform().SetPosition(pet->transform().position());
    const double pause = pet->Move->nextMoveTimestamp();
    w.Frames(3);
    EXPECT_EQ(pet->Move->nextMoveTimestamp(), pause) << "only pets send each other off";
}

// The stored need levels, whether the pet is dead, and the bubble expected for them.
struct BubbleCase {
    const char* name;
    double hunger, happiness, hygiene;
    bool dead;
    PetDialogController::Need shown;
};

class SpeechBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(SpeechBubble, ShowsTheMostUrgentNeed) {
    const BubbleCase& c = GetParam();
    PetWorld w;
    w.manager->petTemplate = PetTemplate;
    PetController* pet = w.AdoptAndPlace();
    auto* dialog = pet->GetComponent<PetDialogController>();
    w.Frame();
    // The stored levels as they are set here, before the next frame recomputes them.
    pet->Data->HungryPersent = c.hunger;
    pet->Data->HappinesPersent = c.happiness;
    pet->Data->HygienePersent = c.hygiene;
    pet->Data->IsX_X = c.dead;
    // Called by hand in place of a frame, which would overwrite the levels from the record's
    // timestamps.
    dialog->DisplayNeeds();
    EXPECT_EQ(dialog->shownNeed(), c.shown);
    EXPECT_EQ(dialog->needsCloud->activeSelf(), c.shown != PetDialogController::Need::No);
    // Indexed by the value of Need, so the order here must follow that enum: No, Love, Hygiene,
    // Food.
    const std::shared_ptr<engine::Sprite> icons[] = {nullptr, dialog->loveNeed, dialog->hygieneNeed,
                                                     dialog->foodNeed};
    if (c.shown != PetDialogController::Need::No) {
        EXPECT_EQ(dialog->needImage->sprite, icons[int(c.shown)]);
    }
}

using Need = PetDialogController::Need;
// Rank decides, not the lowest level: hunger at 0.2 wins over happiness at 0.1, and happiness at
// 0.1 over hygiene at 0.0. The threshold is a float widened to double, so 0.33 falls under it and
// 0.3300001 does not. The case names become test names, which googletest wants unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechBubble,
    ::testing::Values(BubbleCase{"AllHalfFull", 0.5, 0.5, 0.5, false, Need::No},
                      BubbleCase{"HungerBeforeHappiness", 0.2, 0.1, 0.5, false, Need::Food},
                      BubbleCase{"HappinessBeforeHygiene", 0.5, 0.1, 0.0, false, Need::Love},
                      BubbleCase{"HygieneLast", 0.5, 0.5, 0.2, false, Need::Hygiene},
                      // 0.33 lies below the single-precision 0.33 (0.33000001311...)
                      BubbleCase{"ExactlyTheDoubleThirtyThree", 0.33, 0.5, 0.5, false, Need::Food},
                      BubbleCase{"JustAboveTheWidenedValue", 0.3300001, 0.5, 0.5, false, Need::No},
                      BubbleCase{"DeadPetsHaveNone", -3, -3, -3, true, Need::No}),
    [](const auto& info) { return std::string(info.param.name); });

// Droppings built from the game's template, under a container of the room.
class DroppingTest : public ::testing::Test {
protected:
    // With a parent of their own, the droppings can be counted as its children, without other
    // objects of the scene among them.
    DroppingTest() {
        w.controller->pooTemplate = PooTemplate;
        w.controller->pooParent = w.scene.CreateGameObject("FlatItemsContainer");
    }
    // Null while the container is empty. Keep the returned pointer to follow one dropping, since
    // child 0 may be another one after a removal.
    Poo* FirstDropping() {
        auto* container = w.controller->pooParent;
        return container->childCount() ? container->GetChild(0)->GetComponent<Poo>() : nullptr;
    }
    PetWorld w;
};

// Time runs in quarter seconds, which floats hold exactly, so the sums land on the stated moments:
// 2, 1, 11 and 1 frames after the tap make 0.5, 0.75, 3.5 and 3.75 seconds. The count falls first,
// the picture goes next, and the object is removed last, when the mop has had its time.
TEST_F(DroppingTest, ATapCountsAtOnceTheDroppingVanishesAndItsObjectGoesLater) {
    w.controller->pooAmount = 2;
    w.Frames(2);
    Poo* poo = FirstDropping();
    ASSERT_NE(poo, nullptr);
    auto* mop = poo->mopAnimation;
    w.Press(poo);
    w.Frame(0.25f);
    w.Release();
    EXPECT_EQ(w.controller->pooAmount, 1) << "the count falls at the tap";
    EXPECT_EQ(w.controller->displayedPooAmount, 1);
    w.Frames(2, 0.25f);  // 0.5 s after the tap
    EXPECT_TRUE(mop->IsInState("clean"));
    EXPECT_NE(poo->picture, nullptr);
    w.Frame(0.25f);  // 0.75 s after the tap
    EXPECT_EQ(poo->GetComponent<engine::SpriteRenderer>(), nullptr) << "the dropping vanished";
    EXPECT_EQ(w.controller->pooParent->childCount(), 2u) << "the mop still plays";
    w.Frames(11, 0.25f);  // 3.5 s
    EXPECT_EQ(w.controller->pooParent->childCount(), 2u);
    w.Frame(0.25f);  // 3.75 s
    EXPECT_EQ(w.controller->pooParent->childCount(), 1u);
}

// Both taps hit the same object, which outlives its first tap while the mop plays. Starting from
// 3, a second count would leave 1 instead of 2.
TEST_F(DroppingTest, ASecondTapOnADroppingBeingCleanedDoesNothing) {
    w.controller->pooAmount = 3;
    w.Frames(3);
    Poo* poo = FirstDropping();
    w.Press(poo);
    w.Frame();
    w.Release();
    w.Frame();
    w.Press(poo);
    w.Frame();
    w.Release();
    w.Frame();
    EXPECT_EQ(w.controller->pooAmount, 2) << "once per dropping";
    EXPECT_EQ(w.controller->displayedPooAmount, 2);
}

}  // namespace

namespace {

// A template like PetTemplate, with the debug component added once the object is already a
// complete pet.
void DebugPet(engine::GameObject& root) {
    PetTemplate(root);
    root.AddComponent<PetDebug>();
}

TEST(PetDebugTest, TheOverlayShowsTheRecordOfThePetLastPressed) {
    PetWorld w;
    w.manager->petTemplate = DebugPet;
    PetController* tom = w.AdoptAndPlace("BlackCat", "Tom");
    PetController* rex = w.AdoptAndPlace("ShibaDog", "Rex");
    // The extra 30 seconds keep the age in the middle of a minute, so the few frames that follow
    // cannot turn 12 minutes into 13.
    tom->Data->DateOfBirthTimestamp -= 3 * 86400 + 4 * 3600 + 12 * 60 + 30;
    engine::GameObject* overlay = w.scene.Find(PetDebug::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    auto* text = overlay->FindChild("Record")->GetComponent<engine::ui::Text>();
    w.Press(rex);
    w.Frames(3);
    // Tom is pressed after Rex, so the overlay has to replace one record with the other; the focus
    // also has to outlast the release below.
    w.Press(tom);
    w.Frames(3);
    w.Release();
    w.Frame();
    EXPECT_EQ(PetDebug::focused(), tom->GetComponent<PetDebug>());
    EXPECT_NE(text->text.find("Name: Tom (male)\n"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("Species: BlackCat\n"), std::string::npos);
    EXPECT_NE(text->text.find("Age: 3 d 4 h 12 min\n"), std::string::npos) << text->text;
    EXPECT_EQ(text->text.find("Rex"), std::string::npos);
}

}  // namespace

namespace {
// No pet is adopted here, so a hit at the dropping's position can be checked to be the dropping
// itself. A point one unit to the right must miss, which bounds its collider on that side.
TEST(DroppingTemplateTest, ADroppingTakesTapsWhereItLies) {
    PetWorld w;
    w.controller->pooTemplate = PooTemplate;
    w.controller->pooParent = w.scene.CreateGameObject("Droppings");
    w.controller->pooAmount = 1;
    w.Frames(3);
    auto* poo = w.controller->pooParent->GetChild(0);
    auto p = poo->transform().position();
    auto* world = w.scene.FindSystem<engine::PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    engine::Collider2D* hit = world->OverlapPoint(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->gameObject().GetComponent<Poo>(), nullptr);
    EXPECT_EQ(world->OverlapPoint({p.x + 1, p.y}), nullptr) << "and nowhere else";
}
}  // namespace
