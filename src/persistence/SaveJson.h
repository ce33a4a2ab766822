#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/GameSaveData.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/PlayMachineData.h"
#include "persistence/SaveDecoder.h"

// The save records as JSON, for the quillo-save tool: one object per class, members named as
// the records name them, absent strings as null, enum values as numbers. Doubles are written
// so that they read back bit for bit; the values JSON has no number for are the strings
// "NaN", "Infinity" and "-Infinity".
class SaveJson {
public:
    // A JSON document that does not describe a record; the text says where and why.
    class Error final : public std::runtime_error {
    public:
        explicit Error(const std::string& reason) : std::runtime_error(reason) {}
    };

    static nlohmann::json ToJson(const SaveDecoder::Result& save);
    static nlohmann::json ToJson(const GameSaveData& save);
    static nlohmann::json ToJson(const PlayMachineData& data);
    static nlohmann::json ToJson(const ImprovableItemsData& data);

    // Each throws Error.
    static std::shared_ptr<GameSaveData> GameFromJson(const nlohmann::json& json);
    static std::shared_ptr<PlayMachineData> PlayMachineFromJson(const nlohmann::json& json);
    static std::shared_ptr<ImprovableItemsData> ItemsFromJson(const nlohmann::json& json);
};
