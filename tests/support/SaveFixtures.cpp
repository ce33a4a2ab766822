/*
 * Makes repeatable game and room records for save tests, and reads and writes whole files as raw
 * bytes. Every value comes from the arguments, with no clock or random source, so the same seed
 * gives the same game again. MakeGame fills the plain fields itself and leaves the pets to AddPet,
 * which derives their times from the ID.
 */
#include "SaveFixtures.h"

#include <fstream>
#include <iterator>

#include "engine/Paths.h"
#include "persistence/Save.h"

namespace test {

std::shared_ptr<PetData> FakeGame::AddPet(const std::string& species, const std::string& name,
                                          double id) {
    auto pet = std::make_shared<PetData>();
    pet->AnilalSOName = species;
    pet->Name = name;
    pet->ID = id;
    pet->DateOfBirthTimestamp = id;
    pet->SatedTillTimestamp = id + 21600.25;
    pet->HungryPersent = 0.5;
    pet->HappinesTillTimestamp = id + 28800;
    pet->HappinesPersent = -0.25;
    pet->ClearTillTimestamp = id + 43200;
    pet->HygienePersent = 1.0 / 3.0;
    // The hunger deadline plus 90000 s, so the life ends 25 hours after the food does.
    pet->AliveTillTimestamp = id + 21600.25 + 90000;
    pet->LastPooTimestamp = id + 1;
    pet->NextSleepCycleTimestamp = id + 7200;
    pet->AllDreamsDuration = 12.5;
    pet->FeltAsleepTimeStamp = 0;
    // The whole part of the ID decides: even is female, odd is not.
    pet->IsFemale = std::int64_t(id) % 2 == 0;
    // The store and the caller share one pet, so a test that changes the returned record changes
    // the game's too.
    pets[id] = pet;
    return pet;
}

FakeGame MakeGame(int petCount, std::uint32_t seed) {
    static const char* kSpecies[] = {"Dog_Corgi", "Cat_Siamese", "Dog_Husky", "Cat_Ginger"};
    static const char* kNames[] = {"Rex", "Мурзик", "🐶 Бублик", "Łatka", "Kitty 🐱"};
    FakeGame game;
    game.gold = 1000 + std::int32_t(seed % 5000);
    game.gems = 50 + std::int32_t(seed % 17);
    game.pooAmount = std::int32_t(seed % 4);
    game.dailyLoginsStreek = std::int32_t(seed % 7);
    game.lastDailyRewardTimestamp = 1734998400.0 + seed;
    game.isSleepingTime = seed % 2 == 1;
    game.foods = {{"Food_Bone", 3 + std::int32_t(seed % 3)}, {"Food_Fish", 1}, {"Еда_Каша", 12}};
    // IDs lie 3600.125 s apart within a game and 100000 s apart between seeds. With seed 1, pet 0
    // is a Dog_Corgi with the second name and ID 1735100000.5.
    for (int i = 0; i < petCount; ++i)
        game.AddPet(kSpecies[std::size_t(i) % 4], kNames[std::size_t(i + int(seed)) % 5],
                    1735000000.5 + double(seed) * 100000 + i * 3600.125);
    return game;
}

ImprovableItemsData MakeRoom(int itemCount) {
    using State = ImprovableItemsData::ItemStates;
    ImprovableItemsData room;
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_shared<ImprovableItemsData::Item>();
        item->soName = "Item_" + std::to_string(i);
        // Items have one to five styles, and their states start at a different point each time:
        // item 6 gets two styles with states 2 and 3. Three items are enough to show all four
        // states.
        for (int s = 0; s < i % 5 + 1; ++s) {
            item->ids.push_back(s == 0 ? "default" : "style_" + std::to_string(s));
            item->states.push_back(State((s + i) % 4));
        }
        room.improvableItems.push_back(*item);
    }
    return room;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    // A file that can't be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace test
