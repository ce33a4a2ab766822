#pragma once
#include <string>

// One adopted pet, its whole stored state. Needs are deadlines (unix seconds) rather than
// levels, so they run down while the game is closed; the levels beside them are worked out
// from the deadlines each frame while the pet is awake in the room. The inventory owns the
// records; the pet in the room, the views and the game save share them.
class PetData {
public:
    // A new pet, born now: every need empty, 25 hours to live.
    PetData(std::string animalSOName, std::string name, bool isFemale);
    // An empty record for the save reader to fill.
    PetData() = default;

    std::string AnilalSOName;             // species asset name
    std::string Name;                     // given by the player
    double ID = 0;                        // unix time of creation; the key in the inventory
    double DateOfBirthTimestamp = 0;      // age counts from here (moved on revival)
    double SatedTillTimestamp = 0;        // fully hungry at this time
    double HungryPersent = 0;             // fraction of satedDuration left (may be negative)
    double HappinesTillTimestamp = 0;     // fully bored at this time
    double HappinesPersent = 0;           // fraction of happyDuration left
    double ClearTillTimestamp = 0;        // fully dirty at this time
    double HygienePersent = 0;            // fraction of clearDuration left
    double AliveTillTimestamp = 0;        // dies at this time: SatedTill + aliveDuration
    double LastPooTimestamp = 0;          // droppings counted up to this time
    double NextSleepCycleTimestamp = 0;   // the next sleep may begin at this time
    double AllDreamsDuration = 0;         // s slept in the current cycle
    double FeltAsleepTimeStamp = 0;       // when the current sleep began; 0 while awake
    bool IsFemale = false;
    bool IsX_X = false;                   // dead
    bool IsX_XAcnowledged = false;        // the player has seen it dead; no longer in the room

    bool operator==(const PetData&) const = default;
};
