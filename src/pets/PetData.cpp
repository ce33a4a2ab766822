#include "pets/PetData.h"

#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"

PetData::PetData(std::string animalSOName, std::string name, bool isFemale)
    : AnilalSOName(std::move(animalSOName)), Name(std::move(name)), IsFemale(isFemale) {
    // One reading of the clock for every "now", so ID and date of birth are equal.
    const double now = TimeUtils::Now();
    ID = now;
    DateOfBirthTimestamp = now;
    SatedTillTimestamp = now;
    HappinesTillTimestamp = now;
    ClearTillTimestamp = now;
    AliveTillTimestamp = now + GameConfigRepo::aliveDuration;
    LastPooTimestamp = now;
    NextSleepCycleTimestamp = now;
}
