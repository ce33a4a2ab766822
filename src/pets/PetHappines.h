#pragma once
#include <memory>

namespace engine {
class ParticleSystem;
}
class PetController;

// A pet's happiness: stroking it in the stroking mode pushes its happiness deadline later.
class PetHappines {
public:
    // `pettingAnimation`: the pet's hearts effect (may be null).
    static std::unique_ptr<PetHappines> Get(PetController& pet,
                                            engine::ParticleSystem* pettingAnimation);
    PetHappines(PetController& pet, engine::ParticleSystem* pettingAnimation);

    bool IsPetting = false;  // the pet is being stroked

    // One frame of a press on the pet: true while it lasts, false when it ends.
    void Interaction(bool isInteraction);
    void CheckValue();
    void IncreaseValue(double seconds);
    void ResetValue();
    void ScheduleNotification(double postponeSeconds);

private:
    bool IsStroking(bool isInteraction) const;
    void Stroke();
    void EndStroking();

    PetController& m_Pet;
    engine::ParticleSystem* m_PettingAnimation;
};
