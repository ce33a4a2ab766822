// The pet as the player sees it: each state drawn off-screen through the main scene and read
// back pixel by pixel (seeded randomness, fake wall clock).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "controllers/GameController.h"
#include "core/FoodItemSO.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/OffscreenRenderer.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/MovementController.h"
#include "pets/PetController.h"
#include "pets/PetDialogController.h"
#include "pets/PetFood.h"
#include "pets/PetMoodController.h"
#include "pets/PetRig.h"
#include "pets/PetSleep.h"
#include "pets/PetsManager.h"
#include "room/ImprovableItem.h"
#include "scenes/PetViewsTemplate.h"
#include "scenes/RoomViewsTemplate.h"
#include "support/SceneDriver.h"
#include "support/TestClock.h"
#include "views/UIDailyReward.h"
#include "views/UIShelter.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr double kNoon = test::kNoon;
constexpr double kDay = 86400;

// A pet of the given breed and age, every need at `level` (0..1 of its full time).
std::shared_ptr<PetData> Pet(const std::string& species, double ageDays, double level = 0.9) {
    auto pet = std::make_shared<PetData>(species, "Mia", false);
    pet->DateOfBirthTimestamp = pet->ID = kNoon - ageDays * kDay;
    pet->SatedTillTimestamp = kNoon + level * 21600;
    pet->AliveTillTimestamp = pet->SatedTillTimestamp + 90000;
    pet->HappinesTillTimestamp = kNoon + level * 28800;
    pet->ClearTillTimestamp = kNoon + level * 43200;
    pet->HungryPersent = pet->HappinesPersent = pet->HygienePersent = level;
    pet->LastPooTimestamp = kNoon;
    pet->NextSleepCycleTimestamp = kNoon;
    return pet;
}

// The main scene at 540 x 960 with one pet, the views that greet a player closed, the pet
// standing in the middle of the view.
class PetShot : public test::MainScene {
public:
    explicit PetShot(std::shared_ptr<PetData> pet, bool night = false)
        : MainScene({.food = {}, .pets = {pet}, .night = night}) {
        Frames(3);
        made.petViews.shelter->Close();
        made.roomViews.dailyReward->Close();
        this->pet = made.controller->Pets()->petsOnScene.empty()
                        ? nullptr
                        : made.controller->Pets()->petsOnScene[0].pet;
        if (this->pet) this->pet->transform().SetPosition({-0.6f, -1.4f});
    }

    std::unique_ptr<engine::OffscreenRenderer> Draw() const {
        auto target = std::make_unique<engine::OffscreenRenderer>(540, 960);
        engine::Graphics graphics = target->graphics();
        engine::SceneManager::Render(graphics);
        return target;
    }
    // A part of the pet on the screen.
    Vector2 Part(const std::string& name) const {
        return OnScreen(pet->petRig->PartPosition(name).value_or(Vector2{}));
    }

    PetController* pet = nullptr;
};

// One scene at a time (the scene manager holds one): the picture of a pet after some frames,
// with where its parts were on the screen.
struct Snapshot {
    std::unique_ptr<engine::OffscreenRenderer> shot;
    Vector2 eye, mouth, body;
    float height = 0;  // world units
    int stage = 0;
    bool dead = false, halo = false;
};
Snapshot Take(std::shared_ptr<PetData> pet, int frames, const char* state = nullptr) {
    PetShot s(std::move(pet));
    Snapshot snap;
    if (!s.pet) return snap;
    if (state) s.pet->PetAnimator->Play(state);
    s.Frames(frames);
    snap.shot = s.Draw();
    snap.eye = s.Part("eyeLeft");
    snap.mouth = s.Part("mouth");
    snap.body = s.Part("body");
    snap.height = s.pet->petRig->StandingHeight();
    snap.stage = s.pet->petRig->ageStage();
    snap.dead = s.pet->Data->IsX_X;
    snap.halo = s.pet->petRig->IsVisible("halo");
    return snap;
}

// The share of pixels in a square around a screen point that pass a test.
float Share(const engine::OffscreenRenderer& shot, Vector2 at, int half,
            const std::function<bool(Color)>& test) {
    int hits = 0, all = 0;
    for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x, ++all)
            hits += test(shot.PixelAt(x, y));
    return float(hits) / float(all);
}
float Brightness(const engine::OffscreenRenderer& shot, Vector2 at, int half) {
    float sum = 0;
    int n = 0;
    for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x, ++n) {
            const Color c = shot.PixelAt(x, y);
            sum += (c.r + c.g + c.b) / 3;
        }
    return sum / float(n);
}
bool Dark(Color c) {
    return c.r + c.g + c.b < 0.55f;
}
float Saturation(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(PetLook, AnAdultStandsAThirdOfThePhoneScreensWidthTallAndABabyIsSmaller) {
    const float ppu = 96;  // the room's default zoom at 540 x 960
    const Snapshot adult = Take(Pet("RetrieverDog", 5), 30, "idle");
    ASSERT_TRUE(adult.shot);
    EXPECT_EQ(adult.stage, 3);
    EXPECT_NEAR(adult.height * ppu, 180, 25);
    const Snapshot young = Take(Pet("RetrieverDog", 2), 30, "idle");
    const Snapshot baby = Take(Pet("RetrieverDog", 0.2), 30, "idle");
    EXPECT_EQ(young.stage, 2);
    EXPECT_EQ(baby.stage, 1);
    EXPECT_LT(young.height, 0.9f * adult.height);
    EXPECT_LT(baby.height, 0.75f * adult.height);
}

TEST(PetLook, ADeadPetHasCrossesForEyesIsGreyedAndWearsAHalo) {
    auto bengal = [](bool dead) {
        auto pet = Pet("BengalCat", 5);
        if (dead) pet->AliveTillTimestamp = kNoon - 60;
        return pet;
    };
    const Snapshot alive = Take(bengal(false), 60, "idle");
    const Snapshot dead = Take(bengal(true), 60);
    ASSERT_TRUE(alive.shot && dead.shot);
    ASSERT_FALSE(alive.dead);
    ASSERT_TRUE(dead.dead);
    const float openEye = Share(*alive.shot, alive.eye, 6, Dark);
    const float crossEye = Share(*dead.shot, dead.eye, 6, Dark);
    EXPECT_GT(openEye, 0.45f) << "a living eye is a dark disc";
    EXPECT_LT(crossEye, 0.4f) << "a dead eye is two strokes";
    EXPECT_GT(crossEye, 0.08f);
    auto golden = [](Color c) { return Saturation(c) > 0.3f; };
    EXPECT_GT(Share(*alive.shot, alive.body, 10, golden), 0.5f) << "a living bengal is golden";
    EXPECT_LT(Share(*dead.shot, dead.body, 10, golden), 0.05f) << "a dead one greyed";
    EXPECT_TRUE(dead.halo);
    EXPECT_FALSE(alive.halo);
}

// The puppet keeps its solved pose while nothing changes; every edit of it or of its animator
// shows at once, in the next question asked, without waiting for a frame.
TEST(PetLook, ThePuppetFollowsEveryEditAtOnce) {
    PetShot s(Pet("BlackCat", 5));
    ASSERT_TRUE(s.pet);
    PetRig& rig = *s.pet->petRig;
    engine::Animator& animator = *s.pet->PetAnimator;
    s.Frames(30);
    struct Edit {
        const char* what;
        bool moves;  // the head moves; otherwise the pet's height changes
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"the animator plays another state", true, [&] { animator.Play("lie"); }},
        {"the state goes on", true, [&] { s.Frames(7); }},
        {"the rig loses its animator", true, [&] { rig.animator = nullptr; }},
        {"the rig gets it back", true, [&] { rig.animator = &animator; }},
        {"the animator gets another controller", true,
         [&] { animator.SetController(engine::AnimatorController::Load("animations/pet_baby")); }},
        {"the age stage changes", false, [&] { rig.SetAgeStage(1); }},
        {"the ears take the body's shape", false,
         [&] {
             rig.SetShape("earLeft", rig.Shape("body"));
             rig.SetShape("earRight", rig.Shape("body"));
         }},
        {"the head and ears are hidden", false,
         [&] {
             for (const char* part : {"head", "earLeft", "earRight"})
                 rig.SetVisible(part, false);
         }},
        {"the rig is built as another breed", true, [&] { rig.Build("ShibaDog"); }},
    };
    for (const Edit& edit : edits) {
        const float height = rig.StandingHeight();
        const Vector2 head = rig.PartPosition("head").value_or(Vector2{});
        edit.apply();
        if (edit.moves)
            EXPECT_NE(rig.PartPosition("head").value_or(Vector2{}), head) << edit.what;
        else
            EXPECT_NE(rig.StandingHeight(), height) << edit.what;
    }
}

// The face finds its parts again when the puppet is rebuilt: a dog has no whiskers, so a cat's
// part numbers would put the stink of a dirty pet where the dog wears its halo.
TEST(PetLook, ARebuiltPuppetShowsTheMomentsOnItsOwnParts) {
    PetShot s(Pet("BlackCat", 5, 0.1));
    ASSERT_TRUE(s.pet);
    PetRig& rig = *s.pet->petRig;
    ASSERT_TRUE(rig.IsVisible("stink"));
    ASSERT_TRUE(rig.Build("ShibaDog"));
    s.Frames(1);
    EXPECT_TRUE(rig.IsVisible("stink"));
    EXPECT_TRUE(rig.IsVisible("dirtBody"));
    EXPECT_FALSE(rig.IsVisible("halo"));
    ASSERT_TRUE(rig.Shape("mouth"));
    EXPECT_EQ(rig.Shape("mouth")->name().find("mouth"), 0u) << rig.Shape("mouth")->name();
}

TEST(PetLook, ASleepingPetLiesInTheFreeBedWithItsEyesClosedAndNoBubble) {
    // Two hungry pets at night: their bubbles would show, were they awake.
    auto hungry = [](const char* species) {
        auto pet = Pet(species, 5);
        pet->SatedTillTimestamp = kNoon + 0.1 * 21600;
        pet->AliveTillTimestamp = pet->SatedTillTimestamp + 90000;
        pet->HungryPersent = 0.1;  // as saved when it fell asleep
        return pet;
    };
    PetShot night(hungry("TabbyCat"), true);
    auto second = hungry("ShibaDog");
    second->ID += 1;
    night.inventory().petsInventory[second->ID] = second;
    night.Frames(90);
    ASSERT_EQ(night.made.controller->Pets()->petsOnScene.size(), 2u);
    engine::GameObject* bed = night.Find("PetBed");
    ASSERT_NE(bed, nullptr);
    int inBed = 0;
    PetController* sleeper = nullptr;
    for (const auto& placed : night.made.controller->Pets()->petsOnScene) {
        ASSERT_TRUE(placed.pet->Sleep->IsCurrentlySleeping());
        EXPECT_FALSE(placed.pet->GetComponent<PetDialogController>()->needsCloud->activeSelf())
            << "no bubble over a sleeping pet";
        if (placed.pet->GetComponent<PetMoodController>()->inBed()) {
            ++inBed;
            sleeper = placed.pet;
        }
    }
    ASSERT_EQ(inBed, 1) << "one bed, one sleeper in it";
    EXPECT_LT((sleeper->transform().position() - bed->transform().position()).Magnitude(), 1.0f);
    night.pet = sleeper;
    auto shot = night.Draw();
    // In the dark room an open eye is a dark disc on the coat; a closed one a line on it.
    const float eye = Brightness(*shot, night.Part("eyeLeft"), 5);
    const float coat = Brightness(*shot, night.Part("cheekLeft"), 5);
    EXPECT_GT(eye, 0.7f * coat) << "eyes closed";
    EXPECT_EQ(night.pet->petRig->Shape("eyeLeft")->name(), "eye-closed");
    EXPECT_TRUE(night.pet->PetAnimator->IsInState("sleep"));
}

TEST(PetLook, AnEatingPetChewsItsFoodAtItsMouthInBites) {
    PetShot s(Pet("BlackCat", 5, 0.2));
    ASSERT_NE(s.pet, nullptr);
    auto before = s.Draw();
    FoodItemSO fish;
    fish.foodFor = PetType::Cat;
    fish.fillValue = 0.5f;
    fish.eatingAnimation = "animations/meal_CatFish";
    ASSERT_TRUE(s.pet->Food->Feed(fish));
    engine::GameObject* meal = s.pet->Food->animationObject();
    auto* food = meal->GetComponent<engine::SpriteRenderer>();
    std::set<std::string> mouths;
    std::vector<float> portions;
    for (int frame = 0; frame < 84; ++frame) {
        s.Frame();
        if (auto shape = s.pet->petRig->Shape("mouth")) mouths.insert(shape->name());
        portions.push_back(food->pose.scale.x);
        if (frame == 20) {
            ASSERT_TRUE(s.pet->PetAnimator->IsInState("eat"));
            const Vector2 mouth = s.Part("mouth");
            const Vector2 at = test::SceneDriver::OnScreen(meal->transform().position());
            EXPECT_LT(std::hypot(mouth.x - at.x, mouth.y - at.y), 60.0f)
                << "the food is at its mouth";
            auto shot = s.Draw();
            int changed = 0;
            for (int y = int(at.y) - 10; y <= int(at.y) + 10; ++y)
                for (int x = int(at.x) - 10; x <= int(at.x) + 10; ++x) {
                    const Color a = shot->PixelAt(x, y), b = before->PixelAt(x, y);
                    changed +=
                        std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f;
                }
            EXPECT_GT(changed, 100) << "the fish shows there";
        }
    }
    EXPECT_GE(mouths.size(), 2u) << "it chews: the mouth opens and closes";
    // The portion goes down in bites: a few sizes, each held for a while, never growing back.
    std::set<float> held;
    for (std::size_t i = 1; i < portions.size(); ++i)
        if (portions[i] == portions[i - 1]) held.insert(portions[i]);
    EXPECT_GE(held.size(), 3u);
    EXPECT_LT(portions[70], portions[0]);
    EXPECT_FALSE(meal->activeSelf()) << "eaten up after the 1.3 s meal";
}

struct MoodCase {
    const char* name;
    double food, happy, clean;
    PetMood mood;
};

TEST(PetLook, TheFaceFollowsTheMostUrgentNeed) {
    const MoodCase cases[] = {{"content", 0.9, 0.9, 0.9, PetMood::Content},
                              {"hungry", 0.1, 0.1, 0.1, PetMood::Hungry},
                              {"sad", 0.9, 0.1, 0.1, PetMood::Sad},
                              {"dirty", 0.9, 0.9, 0.1, PetMood::Dirty}};
    std::vector<std::unique_ptr<engine::OffscreenRenderer>> faces;
    std::vector<Vector2> eyes, mouths, bodies;
    for (const MoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto pet = Pet("BengalCat", 5);
        pet->SatedTillTimestamp = kNoon + c.food * 21600;
        pet->AliveTillTimestamp = pet->SatedTillTimestamp + 90000;
        pet->HappinesTillTimestamp = kNoon + c.happy * 28800;
        pet->ClearTillTimestamp = kNoon + c.clean * 43200;
        PetShot s(pet);
        s.pet->PetAnimator->Play("idle");
        s.Frames(2);
        EXPECT_EQ(s.pet->GetComponent<PetMoodController>()->mood(), c.mood);
        faces.push_back(s.Draw());
        eyes.push_back(s.Part("eyeLeft"));
        mouths.push_back(s.Part("mouth"));
        bodies.push_back(s.Part("body"));
    }
    auto differs = [&](std::size_t a, std::size_t b, Vector2 at, int half) {
        int changed = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                const Color p = faces[a]->PixelAt(int(at.x) + x, int(at.y) + y);
                const Color q = faces[b]->PixelAt(int(at.x) + x, int(at.y) + y);
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.25f;
            }
        return changed;
    };
    for (std::size_t i = 1; i < faces.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_GT(differs(0, i, eyes[0], 8) + differs(0, i, mouths[0], 8), 20)
            << "its face differs from a content pet's";
    }
    auto pink = [](Color c) { return c.r > 0.8f && c.g < 0.62f && c.b > 0.4f && c.b < 0.7f; };
    // A tongue turned by a hair is drawn upright and smooth, its edge pixels blended: a couple
    // of percent of the mouth's square.
    EXPECT_GT(Share(*faces[1], mouths[1], 8, pink), Share(*faces[0], mouths[0], 8, pink) + 0.02f)
        << "a hungry pet licks its lips";
    auto dirt = [](Color c) { return c.r < 0.55f && c.r > 0.3f && c.g < 0.4f && c.b < 0.25f; };
    EXPECT_GT(differs(0, 3, bodies[0] + Vector2{-15, 0}, 30), 40) << "mud on a dirty coat";
    EXPECT_GT(Share(*faces[3], bodies[3], 30, dirt), Share(*faces[0], bodies[0], 30, dirt));
}

TEST(PetLook, MoodsRankAsTheNeedBubbleRanksThem) {
    PetData pet("BlackCat", "Mia", false);
    pet.HungryPersent = pet.HappinesPersent = pet.HygienePersent = 0.5;
    EXPECT_EQ(PetMoodController::MoodOf(pet, false), PetMood::Content);
    EXPECT_EQ(PetMoodController::MoodOf(pet, true), PetMood::Sleepy) << "awake with the lights off";
    pet.HygienePersent = 0.2;
    EXPECT_EQ(PetMoodController::MoodOf(pet, true), PetMood::Dirty);
    pet.HappinesPersent = 0.2;
    EXPECT_EQ(PetMoodController::MoodOf(pet, false), PetMood::Sad);
    pet.HungryPersent = double(0.33f);
    EXPECT_EQ(PetMoodController::MoodOf(pet, false), PetMood::Sad) << "at the threshold, not under";
    pet.HungryPersent = 0.2;
    EXPECT_EQ(PetMoodController::MoodOf(pet, false), PetMood::Hungry);
}

// Every part is drawn at one steady size while the pet breathes, walks and turns: its raster is
// made once per size and reused, frame after frame.
TEST(PetLook, AnAnimatedPetReusesItsRasters) {
    PetShot s(Pet("PoodleDog", 5));
    ASSERT_NE(s.pet, nullptr);
    s.pet->Move->WalkTo({2.0f, -1.0f});
    engine::OffscreenRenderer target(540, 960);
    engine::Graphics graphics = target.graphics();
    // Rasters are kept with the shape, shared by every pet (and test) that draws it: count the
    // ones this pet's frames make.
    std::map<const engine::Sprite*, std::size_t> before;
    for (const char* part : {"body", "head", "tail", "legFrontNear", "earLeft", "eyeLeft"})
        if (auto shape = s.pet->petRig->Shape(part)) before[shape.get()] = shape->rasterisations();
    ASSERT_EQ(before.size(), 6u);
    for (int frame = 0; frame < 240; ++frame) {
        s.Frame();
        engine::SceneManager::Render(graphics);
    }
    for (const auto& [shape, count] : before)
        EXPECT_LE(shape->rasterisations() - count, 2u) << shape->name();
}

}  // namespace

namespace {

// A pet the player adopts while looking at the room comes in from the edge of the view.
TEST(PetLook, AnAdoptedPetWalksIntoTheView) {
    test::MainScene s({}, {});
    s.Frames(3);
    engine::Camera* camera = engine::Camera::ForScene(*s.scene);
    ASSERT_NE(camera, nullptr);
    auto pet = Pet("ShibaDog", 5);
    s.inventory().petsInventory[pet->ID] = pet;
    s.Frames(2);
    auto& placed = s.made.controller->Pets()->petsOnScene;
    ASSERT_EQ(placed.size(), 1u);
    const PetController* shiba = placed[0].pet;
    auto inView = [&] {
        const float x = shiba->transform().position().x - camera->transform().position().x;
        return std::abs(x) < camera->halfWidth() - 0.5f;
    };
    EXPECT_FALSE(inView()) << "it starts outside the view";
    s.Frames(7 * 60);
    EXPECT_TRUE(inView()) << "and walks in";
    EXPECT_FALSE(shiba->Move->IsMoving) << "where it stops";
}

}  // namespace
