#include "pets/PetMoodController.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include "core/IGameController.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetRig.h"
#include "pets/PetSleep.h"
#include "pets/PetVisuals.h"
#include "room/ImprovableItem.h"
#include "room/SleepTrigger.h"

namespace {

constexpr float kBlinkSeconds = 0.13f;
constexpr float kYawnEvery = 7, kYawnSeconds = 1.4f;
constexpr float kChewsPerSecond = 5;

std::shared_ptr<engine::Sprite> Shape(const std::string& name) {
    return engine::Resources::LoadSprite("Pets/Rig/" + name);
}

// The rig's names of the moments' parts, in the order of PetMoodController::Moment.
const char* const kMomentParts[] = {"cheekLeft", "cheekRight", "tear", "dirtBody",
                                    "dirtHead",  "stink",      "halo"};

constexpr unsigned Bit(int moment) {
    return 1u << unsigned(moment);
}

}  // namespace

PetMood PetMoodController::MoodOf(const PetData& data, bool nightMode) {
    if (data.HungryPersent < kNeedThreshold) return PetMood::Hungry;
    if (data.HappinesPersent < kNeedThreshold) return PetMood::Sad;
    if (data.HygienePersent < kNeedThreshold) return PetMood::Dirty;
    // Awake with the lights off: it wants to sleep and its cycle does not let it yet.
    if (nightMode) return PetMood::Sleepy;
    return PetMood::Content;
}

void PetMoodController::Awake() {
    m_pet = GetComponent<PetController>();
    m_rig = GetComponent<PetRig>();
}

// The face is chosen whole and then shown, so that the rig only hears of what changed: most
// frames change nothing, and a rig that has not changed keeps its solved pose.
void PetMoodController::Update() {
    if (!m_pet || !m_pet->Data || !m_rig || !m_rig->built()) return;
    FindParts();
    const float dt = engine::Time::deltaTime;
    m_time += dt;
    const PetData& data = *m_pet->Data;
    const bool dead = data.IsX_X;
    const bool asleep = m_pet->Sleep->IsCurrentlySleeping();
    m_rig->grey = dead ? 0.85f : 0.0f;
    SetAnimatorStates();
    FollowSleep(asleep && !dead);
    ShowFace(ChooseFace(data, dead, asleep));
    PlaceEffects();
}

PetMoodController::Face PetMoodController::ChooseFace(const PetData& data, bool dead, bool asleep) {
    // Mud stays on the coat, whatever the face shows, until the pet is washed clean.
    const unsigned mud =
        !dead && data.HygienePersent < kNeedThreshold ? Bit(DirtBody) | Bit(DirtHead) : 0;
    Face face;
    if (dead) {
        face = {Eyes::Cross, Mouth::Flat, Bit(Halo)};
    } else if (asleep) {
        face = {Eyes::Closed, Mouth::Smile};
    } else if (m_pet->Food->IsEating()) {
        const bool open = std::fmod(m_time * kChewsPerSecond, 1.0f) < 0.5f;
        face = {Eyes::Happy, open ? Mouth::Open : Mouth::Chew};
    } else if (m_pet->Hygiene->IsWashing) {
        face = {Eyes::Squint, Mouth::Smile};
    } else if (m_pet->Happines->IsPetting) {
        face = {Eyes::Happy, Mouth::Smile, Bit(CheekLeft) | Bit(CheekRight)};
    } else {
        const bool night = IGameController::_ && IGameController::_->NightSwitch() &&
                           IGameController::_->NightSwitch()->value;
        m_mood = MoodOf(data, night);
        face = MoodFace(m_mood, data.HygienePersent < kNeedThreshold);
    }
    face.moments |= mud;
    return face;
}

PetMoodController::Face PetMoodController::MoodFace(PetMood mood, bool dirty) {
    const unsigned stink = dirty ? Bit(Stink) : 0;
    switch (mood) {
        case PetMood::Hungry:
            return {Blinking(Eyes::Pleading), Mouth::Tongue, stink};
        case PetMood::Sad:
            return {Blinking(Eyes::Sad), Mouth::Frown, stink | Bit(Tear)};
        case PetMood::Dirty:
            return {Blinking(Eyes::Annoyed), Mouth::Wavy, stink};
        case PetMood::Sleepy: {
            const bool yawning = std::fmod(m_time, kYawnEvery) > kYawnEvery - kYawnSeconds;
            return {yawning ? Eyes::Closed : Eyes::Sleepy, yawning ? Mouth::Yawn : Mouth::Flat,
                    stink};
        }
        case PetMood::Content:
            break;
    }
    return {Blinking(Eyes::Open), Mouth::Smile, stink};
}

// Part indices change only when the rig is built again (another species' look).
void PetMoodController::FindParts() {
    if (m_partsOfBuild == m_rig->builds()) return;
    m_partsOfBuild = m_rig->builds();
    for (int moment = 0; moment < kMoments; ++moment)
        m_momentParts[moment] = m_rig->PartIndex(kMomentParts[moment]);
    m_eyeLeft = m_rig->PartIndex("eyeLeft");
    m_eyeRight = m_rig->PartIndex("eyeRight");
    m_mouth = m_rig->PartIndex("mouth");
}

// Open eyes close for a moment every few seconds, at random moments of the seeded generator.
PetMoodController::Eyes PetMoodController::Blinking(Eyes eyes) {
    const float dt = engine::Time::deltaTime;
    if (m_blinkLeft > 0) {
        m_blinkLeft -= dt;
        return Eyes::Closed;
    }
    m_nextBlink -= dt;
    if (m_nextBlink > 0) return eyes;
    m_nextBlink = engine::Random::Range(1.8f, 5.5f);
    m_blinkLeft = kBlinkSeconds;
    return Eyes::Closed;
}

void PetMoodController::ShowFace(const Face& face) {
    static const char* const kEyes[] = {"eye-open",  "eye-pleading", "eye-closed",
                                        "eye-happy", "eye-cross",    "eye-squint",
                                        "eye-sad",   "eye-sleepy",   "eye-annoyed"};
    static const char* const kMouths[] = {"mouth-smile",  "mouth-open", "mouth-chew", "mouth-frown",
                                          "mouth-tongue", "mouth-yawn", "mouth-flat", "mouth-wavy"};
    static_assert(std::size(kEyes) == std::extent_v<decltype(m_eyeShapes)>);
    static_assert(std::size(kMouths) == std::extent_v<decltype(m_mouthShapes)>);
    static_assert(std::size(kMomentParts) == kMoments);
    for (int moment = 0; moment < kMoments; ++moment)
        m_rig->SetVisible(m_momentParts[moment], (face.moments & Bit(moment)) != 0);
    std::shared_ptr<engine::Sprite>& eye = m_eyeShapes[int(face.eyes)];
    if (!eye) eye = Shape(kEyes[int(face.eyes)]);
    std::shared_ptr<engine::Sprite>& mouthShape = m_mouthShapes[int(face.mouth)];
    if (!mouthShape) mouthShape = Shape(kMouths[int(face.mouth)]);
    m_rig->SetShape(m_eyeLeft, eye);
    m_rig->SetShape(m_eyeRight, eye);
    m_rig->SetShape(m_mouth, mouthShape);
}

// The effects and the meal follow the pet's size and the way it faces; the meal draws just
// over its own pet.
void PetMoodController::PlaceEffects() {
    const float height = m_rig->StandingHeight();
    const float front = m_rig->flipX ? 1.0f : -1.0f;
    auto place = [](engine::Component* effect, engine::Vector2 at) {
        if (effect) effect->transform().localPosition = at;
    };
    place(m_pet->heartsAnimation, {0.2f * front * height, 0.95f * height});
    place(m_pet->bublesAnimation, {0, 0.4f * height});
    place(m_pet->zzzAnimation, {0.25f * front * height, 0.95f * height});
    place(m_pet->addCoinAnimation, {0, 1.05f * height});
    if (engine::GameObject* meal = m_pet->foodAnimation)
        if (auto* picture = meal->GetComponent<engine::SpriteRenderer>())
            picture->sortingOrder = m_rig->sortingOrder + 1;
}

void PetMoodController::SetAnimatorStates() {
    engine::Animator* animator = m_pet->PetAnimator;
    PetVisuals::SetBool(animator, m_eating, m_pet->Food->IsEating());
    PetVisuals::SetBool(animator, m_petting, m_pet->Happines->IsPetting);
    PetVisuals::SetBool(animator, m_washing, m_pet->Hygiene->IsWashing);
}

// A pet that falls asleep goes to its bed when no other pet sleeps there, and leaves it on
// waking like any resting pet.
void PetMoodController::FollowSleep(bool asleep) {
    if (asleep && !m_wasAsleep && FindFreeBed(m_bedSpot)) {
        m_inBed = true;
        m_toBed = 0;
        m_bedFrom = transform().position();
    }
    if (!asleep) m_inBed = false;
    m_wasAsleep = asleep;
    if (m_inBed) GlideToBed();
}

void PetMoodController::GlideToBed() {
    if (m_toBed >= 1) return;
    m_toBed = std::min(1.0f, m_toBed + engine::Time::deltaTime / kToBedSeconds);
    const float t = m_toBed * m_toBed * (3 - 2 * m_toBed);
    transform().SetPosition(engine::Vector2::Lerp(m_bedFrom, m_bedSpot, t));
}

// The bed is the room's "PetBed" piece; the pet lies on its cushion, a little below the middle
// of its picture.
bool PetMoodController::FindFreeBed(engine::Vector2& spot) const {
    for (const PetMoodController* other : scene().FindObjectsOfType<PetMoodController>())
        if (other != this && other->m_inBed) return false;
    for (const ImprovableItem* item : scene().FindObjectsOfType<ImprovableItem>()) {
        const engine::GameObject& bed = item->gameObject();
        if (bed.name() != "PetBed") continue;
        const auto* picture = bed.GetComponent<engine::SpriteRenderer>();
        float height = 1;
        if (picture && picture->sprite && picture->sprite->pixelsPerUnit > 0)
            height = picture->sprite->pixelSize().y / picture->sprite->pixelsPerUnit *
                     std::abs(bed.transform().lossyScale().y);
        spot = bed.transform().position() + engine::Vector2{0, -0.4f * height};
        return true;
    }
    return false;
}
