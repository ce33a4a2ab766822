#pragma once
#include <memory>

namespace engine {
class ParticleSystem;
}
class PetController;

// A pet's hygiene: pressing it while the bath is on washes it, step by step.
class PetHygiene {
public:
    // `animation`: the pet's soap bubbles effect (may be null).
    static std::unique_ptr<PetHygiene> Get(PetController& pet, engine::ParticleSystem* animation);
    PetHygiene(PetController& pet, engine::ParticleSystem* animation);

    bool IsWashing = false;  // the pet is being washed

    // One frame of a press on the pet: true while it lasts, false when it ends.
    void Interaction(bool isInteraction);
    void CheckValue();
    void IncreaseValue(double seconds);
    void ResetValue();
    void ScheduleNotification(double postponeSeconds);

private:
    bool IsBeingWashed(bool isInteraction) const;
    void Wash();
    void EndWashing();

    PetController& m_Pet;
    engine::ParticleSystem* m_Animation;
};
