#pragma once
#include <memory>

class PetController;

// A pet's life: it dies when its life deadline passes while it is awake, and comes back only
// through resurrection.
class PetX_X {
public:
    static std::unique_ptr<PetX_X> Get(PetController& pet);
    explicit PetX_X(PetController& pet);

    // The death test, once per awake frame.
    void CheckValue();
    // Pushes the life deadline later by the seconds just slept.
    void IncreaseValue(double seconds);
    // Back to life: 25 hours from the (reset) hunger deadline, death flags cleared.
    void ResetValue();
    // The warning two hours before the pet would die of hunger.
    void ScheduleNotification(double postponeSeconds);

private:
    PetController& m_Pet;
};
