// Any bytes as a content asset (a pet, a food, a furniture, a mini game, the room's layout):
// a bad file is refused with its fields logged, never a crash.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "core/FoodItemSO.h"
#include "core/ImprovableItemsSO.h"
#include "core/MiniGameSO.h"
#include "engine/Log.h"
#include "room/RoomLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    AnimalSO animal;
    animal.FromJson(json);
    FoodItemSO food;
    food.FromJson(json);
    ImprovableItemsSO furniture;
    furniture.FromJson(json);
    MiniGameSO game;
    game.FromJson(json);
    try {
        RoomLayout::FromJson(json, "layout");
    } catch (const ContentError&) {
        // refused with the reason: what a bad layout must do
    }
    return 0;
}
