#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "PetWorld.h"
#include "core/GameConfigRepo.h"
#include "pets/MovementController.h"
#include "pets/PetDebug.h"
#include "pets/PetFood.h"
#include "scenes/PetTemplate.h"
#include "support/ScratchDir.h"

namespace {

// The pet template with the debug mirror, which turns every field into text.
void DebugPetTemplate(engine::GameObject& root) {
    PetTemplate(root);
    root.AddComponent<PetDebug>();
}

using Field = double PetData::*;

struct AbsurdCase {
    const char* field;
    Field member;
};

const AbsurdCase kFields[] = {
    {"DateOfBirth", &PetData::DateOfBirthTimestamp},
    {"SatedTill", &PetData::SatedTillTimestamp},
    {"HungryPersent", &PetData::HungryPersent},
    {"HappinesTill", &PetData::HappinesTillTimestamp},
    {"HappinesPersent", &PetData::HappinesPersent},
    {"ClearTill", &PetData::ClearTillTimestamp},
    {"HygienePersent", &PetData::HygienePersent},
    {"AliveTill", &PetData::AliveTillTimestamp},
    {"LastPoo", &PetData::LastPooTimestamp},
    {"NextSleepCycle", &PetData::NextSleepCycleTimestamp},
    {"AllDreams", &PetData::AllDreamsDuration},
    {"FeltAsleep", &PetData::FeltAsleepTimeStamp},
};

const double kValues[] = {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};

// A day of the pet's life: frames, a night, a long absence, a meal, stroking, a revival.
void LiveADay(PetWorld& w, PetController* pet) {
    w.Frames(30);
    w.night->DayNightChange();
    w.Frames(5);
    w.Away(10 * kHour);
    w.night->DayNightChange();
    w.Frames(5);
    if (pet && !pet->gameObject().isDestroyed()) {
        pet->Food->Feed(*PetWorld::Food(PetType::Cat, 0.5f));
        w.Press(pet);
        w.Frames(20);
        w.Release();
        w.Frame();
    }
    w.inventory->Gems = 100;
    for (auto& [id, record] : w.inventory->petsInventory)
        if (record->IsX_X) w.manager->Resurect(record);
    w.Frames(20);
}

struct TempDir {
    test::ScratchDir scratch{"absurd"};
    std::string path = scratch.string();
};

// Every field of a saved pet at every absurd value: the game loads the save and lives with the
// pet without a crash or an undefined conversion (the sanitizer build checks the conversions).
TEST(BadInputTest, AbsurdValuesInASavedPetLoadAndRun) {
    for (const AbsurdCase& field : kFields)
        for (double value : kValues) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "%s = %g", field.field, value);
            SCOPED_TRACE(trace);
            TempDir dir;
            {
                PetWorld first(kNoon, 7, dir.path);
                auto record = first.Adopt("BlackCat", "Tom");
                (*record).*field.member = value;
                first.Frames(2);  // placed; the game save is written every frame
            }
            PetWorld w(kNoon + kHour, 7, dir.path);
            w.manager->petTemplate = DebugPetTemplate;
            ASSERT_EQ(w.inventory->petsInventory.size(), 1u);
            auto record = w.inventory->petsInventory.begin()->second;
            const double read = (*record).*field.member;
            EXPECT_TRUE(std::isnan(value) ? std::isnan(read) : read == value) << "read back";
            w.Frames(2);
            PetController* pet = w.PetOf(*record);
            if (pet) {
                auto* debug = pet->GetComponent<PetDebug>();
                w.Frame();
                EXPECT_FALSE(debug->Text().empty());
            }
            LiveADay(w, pet);
            EXPECT_GE(w.controller->pooAmount, 0);
        }
}

}  // namespace
