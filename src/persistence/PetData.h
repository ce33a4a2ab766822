#pragma once
#include <string>

// The stored record of one pet: who it is and where its needs stand. Each need is kept as a
// deadline in unix seconds (when it will be fully unmet) beside its last computed level.
// The members are declared in the order in which the game save stores them.
class PetData {
public:
    // An empty record, as the save reader fills it.
    PetData() = default;
    // A new pet of the species asset `anilalSOName`, named by the player, all deadlines now.
    PetData(std::string anilalSOName, std::string name, bool isFemale);

    std::string AnilalSOName;            // species asset's name
    std::string Name;                    // the name the player gave
    double ID = 0;                       // unix time of creation: the pet's identity
    double DateOfBirthTimestamp = 0;     // unix time the age counts from
    double SatedTillTimestamp = 0;       // unix time the pet is fully hungry
    double HungryPersent = 0;            // hunger level, fraction of the sated duration
    double HappinesTillTimestamp = 0;    // unix time the pet is fully bored
    double HappinesPersent = 0;          // happiness level, fraction of the happy duration
    double ClearTillTimestamp = 0;       // unix time the pet is fully dirty
    double HygienePersent = 0;           // hygiene level, fraction of the clear duration
    double AliveTillTimestamp = 0;       // unix time the pet dies
    double LastPooTimestamp = 0;         // unix time droppings are counted up to
    double NextSleepCycleTimestamp = 0;  // unix time the next sleep may begin
    double AllDreamsDuration = 0;        // seconds slept in the current sleep cycle
    double FeltAsleepTimeStamp = 0;      // unix time the current sleep began; 0 while awake
    bool IsFemale = false;
    bool IsX_X = false;             // the pet is dead
    bool IsX_XAcnowledged = false;  // the player has seen the dead pet

    bool operator==(const PetData&) const = default;
};
