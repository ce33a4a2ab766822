#include "persistence/PetData.h"

#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"

PetData::PetData(std::string anilalSOName, std::string name, bool isFemale)
    : AnilalSOName(std::move(anilalSOName)), Name(std::move(name)), IsFemale(isFemale) {
    // One reading of the clock for every field that starts at now.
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
