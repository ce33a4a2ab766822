#pragma once
#include <memory>

namespace engine {
class ParticleSystem;
}
class PetController;

// A pet's sleep: while the room is in night mode the pet sleeps up to sleepDuration in each
// cycle; the time slept is booked onto its needs when it wakes, so sleep does not cost them.
class PetSleep {
public:
    // `animation`: the pet's sleep effect, the z's (may be null).
    static std::unique_ptr<PetSleep> Get(PetController& pet, engine::ParticleSystem* animation);
    PetSleep(PetController& pet, engine::ParticleSystem* animation);

    // Decides sleep for this frame; true when the pet is asleep afterwards.
    bool CheckValue();
    bool IsCurrentlySleeping() const;
    void ResolveAwakeAsleapStatus();
    void GoAsleep();
    void GoAwake();
    // The allowance of the current cycle is used up.
    bool IsSleepingTimeOver() const;
    void SheduleNewSleepingCycle();
    // s asleep so far in the current sleep; 0 while awake.
    double GetCurrentSleepDuration() const;
    // How far a sleeping pet's warnings are put off: the rest of its sleep (seconds); 0 awake.
    double NotificationPostpone() const;
    void SetPropperAnimation();
    void ResetValue();

    double lastSleepDuration() const { return m_LastSleepDuration; }

private:
    bool IsNight() const;
    void LogWakeUp(double slept) const;

    PetController& m_Pet;
    engine::ParticleSystem* m_Animation;
    double m_LastSleepDuration = 0;  // s of the sleep just ended, as booked
};
