#pragma once
#include <memory>
#include <string>

#include "engine/AnimatorParameter.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {
class Sprite;
}
class PetController;
class PetData;
class PetRig;

// What a pet's face says at a glance: its most urgent need, in the order of its need bubble.
enum class PetMood { Content, Hungry, Sad, Dirty, Sleepy };

// Gives a pet in the room its face and its moments: it reads the pet's state every frame and
// shows it on the puppet (PetRig) and through the animator's states. Dead: eyes as crosses,
// greyed, a halo, still. Asleep: eyes closed, in its bed when the bed is free. Eating: chewing
// over the food at its mouth. Stroked: a happy squint and blushing cheeks. Washed: eyes shut.
// Otherwise the face of its mood, with a blink now and then (seeded randomness).
class PetMoodController final : public engine::Component {
public:
    // A need shows on the face below this level, as it shows in the bubble.
    static constexpr double kNeedThreshold = double(0.33f);
    // How long a pet takes to settle into its bed when it falls asleep, seconds.
    static constexpr float kToBedSeconds = 0.8f;

    // The mood of a living, awake pet from its stored levels; `nightMode`: the lights are off.
    static PetMood MoodOf(const PetData& data, bool nightMode);

    PetMood mood() const { return m_mood; }
    // The pet lies in the room's bed.
    bool inBed() const { return m_inBed; }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Eyes { Open, Pleading, Closed, Happy, Cross, Squint, Sad, Sleepy, Annoyed };
    enum class Mouth { Smile, Open, Chew, Frown, Tongue, Yawn, Flat, Wavy };
    // The parts that only some moments show.
    enum Moment { CheekLeft, CheekRight, Tear, DirtBody, DirtHead, Stink, Halo, kMoments };
    // What the face shows in a frame: its eyes, its mouth and one bit per moment shown.
    struct Face {
        Eyes eyes = Eyes::Open;
        Mouth mouth = Mouth::Smile;
        unsigned moments = 0;
    };

    Face ChooseFace(const PetData& data, bool dead, bool asleep);
    Face MoodFace(PetMood mood, bool dirty);
    void ShowFace(const Face& face);
    Eyes Blinking(Eyes eyes);
    void FindParts();
    void SetAnimatorStates();
    void PlaceEffects();
    void FollowSleep(bool asleep);
    bool FindFreeBed(engine::Vector2& spot) const;
    void GlideToBed();

    PetController* m_pet = nullptr;
    PetRig* m_rig = nullptr;
    // What the pet is doing, for the animator in every frame.
    engine::AnimatorParameter m_eating{"isEating"}, m_petting{"isPetting"}, m_washing{"isWashing"};
    PetMood m_mood = PetMood::Content;
    float m_nextBlink = 3;  // s of game time until the next blink
    float m_blinkLeft = 0;  // s the eyes stay closed
    float m_time = 0;       // s since the pet came into the room
    bool m_wasAsleep = false;
    bool m_inBed = false;
    float m_toBed = 1;  // 0..1 along the way into the bed
    engine::Vector2 m_bedFrom, m_bedSpot;
    // The face's shapes, each loaded the first time it shows: the face is asked for every
    // frame, and looking a picture up by name allocates and asks the disk.
    std::shared_ptr<engine::Sprite> m_eyeShapes[9], m_mouthShapes[8];
    // The rig's parts that the face changes, by index, as of the rig's build `m_partsOfBuild`.
    int m_momentParts[kMoments] = {};
    int m_eyeLeft = -1, m_eyeRight = -1, m_mouth = -1;
    int m_partsOfBuild = -1;
};
