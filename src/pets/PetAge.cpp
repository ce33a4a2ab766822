/*
 * Turns a pet's age into its look. CheckValue counts down and, at each expiry, has SetAgeAnimation
 * choose the animator and the rig's stage from GetLifeDuration. Age is derived from the birth
 * timestamp, so ResolveAgeOnResurect changes it by moving that timestamp.
 */
#include "pets/PetAge.h"

#include "core/AnimalSO.h"
#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetRig.h"
#include "pets/PetText.h"
#include "pets/PetVisuals.h"

std::unique_ptr<PetAge> PetAge::Get(PetController& pet) {
    return std::make_unique<PetAge>(pet);
}

PetAge::PetAge(PetController& pet) : animal(pet) {}

void PetAge::CheckValue() {
    updateAgeCountdown -= engine::Time::deltaTime;
    if (updateAgeCountdown > 0) return;
    SetAgeAnimation();
    updateAgeCountdown = GameConfigRepo::updateAgeCountdown;
}

void PetAge::SetAgeAnimation() {
    // A new controller restarts the animator: keep the pose it was showing.
    const bool dead = PetVisuals::GetBool(animal.PetAnimator, ConstAnimation::petX_X);
    const bool sleeping = PetVisuals::GetBool(animal.PetAnimator, ConstAnimation::petSleep);
    if (animal.SObj) {
        const double age = GetLifeDuration();
        PetVisuals::SetController(animal.PetAnimator, AnimatorForAge(age));
        // The puppet grows with the stage: a baby's big head and short legs, then a young pet.
        if (animal.petRig)
            animal.petRig->SetAgeStage(age < GameConfigRepo::youngAge   ? 1
                                       : age > GameConfigRepo::adultAge ? 3
                                                                        : 2);
    }
    PetVisuals::SetBool(animal.PetAnimator, ConstAnimation::petX_X, dead);
    PetVisuals::SetBool(animal.PetAnimator, ConstAnimation::petSleep, sleeping);
}

double PetAge::GetLifeDuration() const {
    const PetData& data = *animal.Data;
    // Age stops at the end of life instead of growing with the clock.
    if (data.IsX_X) return data.AliveTillTimestamp - data.DateOfBirthTimestamp;
    return animal.Now - data.DateOfBirthTimestamp;
}

const std::string& PetAge::AnimatorForAge(double age) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    if (!animal.SObj) return none;
    if (age < GameConfigRepo::youngAge) return animal.SObj->Age1AnimalAnimator;
    if (age > GameConfigRepo::adultAge) return animal.SObj->Age3AnimalAnimator;
    return animal.SObj->Age2AnimalAnimator;
}

void PetAge::ResolveAgeOnResurect(double x_xDuration) {
    PetData& data = *animal.Data;
    const double old = data.DateOfBirthTimestamp;
    // Born at 1000 and dead at 5000, a pet is aged 4000; revived at 6000 with a duration of 1000,
    // its birth moves to 2000 and its age is still 4000.
    data.DateOfBirthTimestamp += x_xDuration;
    engine::Log::Info("RESURECT old DOB = " + PetText::Decimal(old) + " new DOB" +
                      PetText::Decimal(data.DateOfBirthTimestamp));
}
