#pragma once
#include <memory>
#include <string>

class PetController;

// A pet's age stage: a baby, a young or an adult animal, each its own animation controller of
// the species, chosen from the time since the pet's date of birth.
class PetAge {
public:
    static std::unique_ptr<PetAge> Get(PetController& pet);
    explicit PetAge(PetController& pet);

    // Counts down and, every updateAgeCountdown seconds of game time, sets the age stage.
    void CheckValue();
    void SetAgeAnimation();
    // s of age; a dead pet's age stops at its death.
    double GetLifeDuration() const;
    // Moves the date of birth forward by the time the pet was dead, so its age goes on from
    // where it died.
    void ResolveAgeOnResurect(double x_xDuration);
    // The species' animation controller for an age in seconds.
    const std::string& AnimatorForAge(double age) const;

private:
    PetController& animal;
    float updateAgeCountdown = 0;  // s until the next check
};
