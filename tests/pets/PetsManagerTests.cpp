/*
 * Checks that the pets' room follows the inventory. Each test builds a PetWorld, changes records
 * or gems, runs frames so that the manager can react, and then compares the objects in the room
 * with the manager's entries and the inventory's records. These may rightly differ, since dead,
 * unknown or surplus pets keep a record without an object. Some tests also load the save to see
 * that such records are kept.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "PetWorld.h"
#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "persistence/Save.h"
#include "pets/PetSleep.h"
#include "pets/PetsManager.h"
#include "room/RoomLayout.h"

namespace {

// Makes a record that died an hour ago: in a world at noon it lived until 11:00 and was sated
// until aliveDuration before that. The fields are changed before a frame runs, so the manager
// never sees the pet alive.
std::shared_ptr<PetData> DeadPet(PetWorld& w, const std::string& name, bool acknowledged) {
    auto pet = w.Adopt("BlackCat", name);
    pet->AliveTillTimestamp = w.clock->Now() - kHour;
    pet->SatedTillTimestamp = pet->AliveTillTimestamp - GameConfigRepo::aliveDuration;
    pet->IsX_X = true;
    pet->IsX_XAcnowledged = acknowledged;
    return pet;
}

TEST(PetsManagerTest, WithNoPetsNothingIsPlaced) {
    PetWorld w;
    w.Frames(5);
    EXPECT_EQ(w.PetsInRoom(), 0);
    EXPECT_TRUE(w.manager->petsOnScene.empty());
}

// Two entries against three records stay unequal in all ten frames, so a difference in counts
// alone must not make the manager add or remove objects.
TEST(PetsManagerTest, TwoLivingPetsAndOneSeenDeadPlaceTheTwoAndTheResyncChangesNothing) {
    PetWorld w;
    w.Adopt("BlackCat", "A");
    DeadPet(w, "Gone", true);
    w.Adopt("ShibaDog", "B");
    w.Frames(10);
    EXPECT_EQ(w.PetsInRoom(), 2);
    EXPECT_EQ(w.manager->petsOnScene.size(), 2u) << "two entries against three records";
    EXPECT_EQ(w.inventory->petsInventory.size(), 3u);
}

TEST(PetsManagerTest, AnAdoptedPetIsPlacedInTheNextFrameOnTheFloorFirstAmongThePets) {
    PetWorld w;
    w.AdoptAndPlace("BlackCat", "First");
    auto second = w.Adopt("ShibaDog", "Second");
    // Adopting only adds the record. The room still holds one pet until the next frame.
    EXPECT_EQ(w.PetsInRoom(), 1);
    w.Frame();
    ASSERT_EQ(w.PetsInRoom(), 2);
    // Child 0 is the newcomer, so a new pet goes in front of those already there.
    engine::GameObject* placed = w.petsPlase->GetChild(0);
    EXPECT_EQ(placed->name(), "Second");
    EXPECT_EQ(w.PetOf(*second), placed->GetComponent<PetController>());
    const engine::Vector2 at = placed->transform().position();
    const RoomLayout::Band floor = RoomLayout::Shipped()->floor;
    EXPECT_GE(at.x, floor.xMin);
    EXPECT_LE(at.x, floor.xMax);
    EXPECT_GE(at.y, floor.yMin);
    EXPECT_LE(at.y, floor.yMax);
}

// The number of records goes from two to one and back to two. The new pet must be noticed although
// the count is the same as before.
TEST(PetsManagerTest, APetAdoptedAfterADeletionIsPlaced) {
    PetWorld w;
    PetController* a = w.AdoptAndPlace("BlackCat", "A");
    w.AdoptAndPlace("ShibaDog", "B");
    // Erasing the record is the whole deletion; the object leaves in the frames that follow, so
    // the pointer a is not used after them.
    w.inventory->petsInventory.erase(a->Data->ID);
    w.Frames(2);
    ASSERT_EQ(w.PetsInRoom(), 1);
    auto c = w.Adopt("TabbyCat", "C");  // two records again, as before the deletion
    w.Frames(2);
    EXPECT_EQ(w.PetsInRoom(), 2);
    EXPECT_NE(w.PetOf(*c), nullptr);
}

TEST(PetsManagerTest, RevivingADeadPetInTheRoomReplacesItsObjectAndCostsFiftyGemsOnce) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    auto record = pet->Data;
    // One second past the full life span, and the one frame that Away runs is enough to mark the
    // pet dead.
    w.Away(GameConfigRepo::aliveDuration + 1);
    ASSERT_TRUE(record->IsX_X);
    engine::GameObject* deadObject = &pet->gameObject();
    w.inventory->Gems = 120;
    int gemEvents = 0;
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test ends. Removed right after the call, it counts only the events of the revival.
    auto token = InventoryController::OnGemsAmountChange.Add([&] { ++gemEvents; });
    ASSERT_TRUE(w.manager->Resurect(record));
    InventoryController::OnGemsAmountChange.Remove(token);
    // Checked before another frame runs: the old object is already destroyed inside Resurect.
    // Later only its address is compared.
    EXPECT_TRUE(deadObject->isDestroyed());
    // 120 gems less the price of 50.
    EXPECT_EQ(w.inventory->Gems, 70);
    EXPECT_EQ(gemEvents, 1);
    w.Frames(3);
    EXPECT_EQ(w.PetsInRoom(), 1);
    PetController* revived = w.PetOf(*record);
    ASSERT_NE(revived, nullptr);
    EXPECT_NE(&revived->gameObject(), deadObject);
    EXPECT_FALSE(record->IsX_X);
    EXPECT_EQ(w.manager->petsOnScene.size(), 1u);
}

// A refused revival still acknowledges the death, and an acknowledged dead pet has no place in the
// room. The record stays in the inventory, so a later attempt can succeed.
TEST(PetsManagerTest, RevivingWithTooFewGemsPaysNothingButTheDeadPetLeavesTheRoom) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    auto record = pet->Data;
    w.Away(GameConfigRepo::aliveDuration + 1);
    // One gem short of the price; exactly 50 is enough further down.
    w.inventory->Gems = 49;
    EXPECT_FALSE(w.manager->Resurect(record));
    EXPECT_EQ(w.inventory->Gems, 49);
    EXPECT_TRUE(record->IsX_XAcnowledged);
    w.Frames(3);
    EXPECT_EQ(w.PetsInRoom(), 0);
    w.inventory->Gems = 50;
    EXPECT_TRUE(w.manager->Resurect(record)) << "the player can try again from the pet book";
    w.Frames(2);
    EXPECT_EQ(w.PetsInRoom(), 1);
}

// Resurect must refuse before it takes the gems: the world has enough of them, so only the pet
// being alive can stop it.
TEST(PetsManagerTest, ALivingPetIsNotRevivedIntoASecondObject) {
    PetWorld w;
    PetController* pet = w.AdoptAndPlace();
    w.inventory->Gems = 100;
    EXPECT_FALSE(w.manager->Resurect(pet->Data));
    EXPECT_EQ(w.inventory->Gems, 100);
    w.Frames(2);
    EXPECT_EQ(w.PetsInRoom(), 1);
}

TEST(PetsManagerTest, APetOfAnUnknownSpeciesStaysInTheSaveButNotInTheRoom) {
    PetWorld w;
    engine::LogCapture log;
    auto dragon = w.Adopt("Dragon", "Smaug");
    w.Adopt("BlackCat", "Tom");
    // Twenty frames give a manager that tries again each frame the chance to repeat its error.
    w.Frames(20);
    EXPECT_EQ(w.PetsInRoom(), 1);
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::Log::Level::Error) {
            ++errors;
            EXPECT_NE(line.text.find("Smaug"), std::string::npos);
            EXPECT_NE(line.text.find("Dragon"), std::string::npos);
        }
    EXPECT_EQ(errors, 1) << "named once, not every frame";
    // The test never saves by itself, so this reads what the running world has written.
    auto save = Save::LoadGame();
    ASSERT_TRUE(save && save->playerData);
    bool kept = false;
    for (const auto& pet : save->playerData->inventoryPets)
        kept |= pet && pet->Name == "Smaug" && pet->AnilalSOName == "Dragon";
    EXPECT_TRUE(kept) << "the record is saved as it was";
    w.inventory->Gems = 100;
    // Marked dead by hand and with gems to spare, so the refusal can come neither from a living
    // pet nor from the price, only from the species.
    dragon->IsX_X = true;
    EXPECT_FALSE(w.manager->Resurect(dragon)) << "no gems for a pet that cannot stand here";
    EXPECT_EQ(w.inventory->Gems, 100);
}

}  // namespace

// The runner picks its pet from the room it was started from: the records stay readable once
// the room is gone, and are the very records of the save, not copies.
TEST(PetsManagerTest, ThePetsOfTheRoomStayReadableAfterTheRoomIsLeft) {
    // Declared outside the block so that the records can be compared after the scene is unloaded.
    std::vector<std::shared_ptr<PetData>> placed;
    {
        PetWorld w;
        placed.push_back(w.Adopt("BlackCat", "A"));
        DeadPet(w, "Gone", true);
        placed.push_back(w.Adopt("ShibaDog", "B"));
        w.Frames(3);
        w.scene.Unload();
        std::vector<std::shared_ptr<PetData>> left = PetsManager::PetsOnSceneWhenLeft();
        ASSERT_EQ(left.size(), 2u);
        for (const auto& record : placed)
            EXPECT_NE(std::find(left.begin(), left.end(), record), left.end()) << record->Name;
    }
    // The world is destroyed by now, so the list cannot live in the scene or its manager.
    EXPECT_EQ(PetsManager::PetsOnSceneWhenLeft().size(), 2u) << "kept past the scene's end";
}

namespace {

// However many pets a save holds, the room places a bounded number, once; the others stay in
// the inventory (and so in the save), untouched.
TEST(PetsManagerTest, TheRoomPlacesABoundedNumberOfPetsAndTheRestStayInTheSave) {
    PetWorld w;
    engine::LogCapture log;
    // Forty more than fit, so the limit is surely passed and forty records must stay without an
    // object.
    const std::size_t total = PetsManager::kMaxPetsInRoom + 40;
    // No frame runs in between, so all are adopted at one clock reading and Adopt has to move
    // their IDs apart. Otherwise the count below would fall short.
    for (std::size_t i = 0; i < total; ++i)
        w.Adopt("BlackCat", "Cat " + std::to_string(i));
    ASSERT_EQ(w.inventory->petsInventory.size(), total);
    w.Frames(5);
    EXPECT_EQ(std::size_t(w.PetsInRoom()), PetsManager::kMaxPetsInRoom);
    EXPECT_EQ(w.inventory->petsInventory.size(), total);
    int full = 0;
    // Each matching line adds one. Five frames with a full room must still give a single message.
    for (const std::string& line : log.Texts())
        full += line.find("the others stay in the save") != std::string::npos;
    EXPECT_EQ(full, 1);
    auto save = Save::LoadGame();
    ASSERT_TRUE(save && save->playerData);
    EXPECT_EQ(save->playerData->inventoryPets.size(), total);
}

}  // namespace
