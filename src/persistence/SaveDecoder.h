#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/GameSaveData.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/PlayMachineData.h"
#include "persistence/nrbf/ClassSchema.h"
#include "persistence/nrbf/Graph.h"

// Which of the three save files a stream is.
enum class SaveKind { Game, PlayMachine, Items };
const char* SaveKindClassName(SaveKind kind);

// Builds the save records from the bytes of a save file. Only the game's own record classes
// are built, after their names, members and member types are checked against the schema; any
// other content is a FormatError with the reason. What the records hold is bounded by a small
// multiple of the file's size, however the file shares or repeats its objects.
class SaveDecoder {
public:
    struct Result {
        SaveKind kind = SaveKind::Game;
        std::shared_ptr<GameSaveData> game;
        std::shared_ptr<PlayMachineData> playMachine;
        std::shared_ptr<ImprovableItemsData> items;
        // What was mended on the way, one line each (empty slots of a record array dropped).
        std::vector<std::string> notes;
    };

    // Decodes a save file's bytes: the stream, followed or not by the game's trailer.
    static Result Decode(std::span<const std::uint8_t> bytes);

private:
    class ClassView;
    using Item = ImprovableItemsData::Item;

    SaveDecoder(const nrbf::Graph& graph, std::size_t budget) : m_graph(graph), m_budget(budget) {}

    // Fills a record's members from a class object, each found by its name in the stream.
    template <typename Record>
    void ReadMembers(const nrbf::Object& object, Record& record);
    template <typename T>
    void ReadMember(const ClassView& view, std::string_view name, T& value);
    std::shared_ptr<PetData> ReadPet(const nrbf::Value& value);
    std::shared_ptr<Item> ReadItem(const nrbf::Value& value);
    // Every check on a whole record that its members alone cannot make.
    void Check(const PlayerData& data);
    void Check(const Prefs& prefs);
    void Check(const Item& item);
    template <typename Record>
    void Check(const Record&) {}

    const nrbf::Object* Resolve(const nrbf::Value& value, std::string_view what);
    std::string ReadText(const nrbf::Value& value, std::string_view what);
    // Calls `slot` with each slot of a string array (nullptr for a null slot); returns the length.
    std::int32_t ForEachString(const nrbf::Object& array, std::string_view what,
                               const std::function<void(const std::string_view*)>& slot);
    std::vector<std::string> ReadTexts(const nrbf::Value& value, std::string_view what);
    void ReadSlots(const nrbf::Value& value, std::string_view what,
                   Prefs::Slots<std::optional<std::string>>& slots);
    std::vector<std::int64_t> ReadIntegers(const nrbf::Value& value, std::string_view what,
                                           nrbf::PrimitiveType type);
    // Calls `element` with each slot of an array of class objects. Null slots are refused,
    // unless `nulls` counts them (they are skipped).
    void ForEachElement(const nrbf::Value& value, std::string_view what,
                        std::string_view elementClass,
                        const std::function<void(const nrbf::Value&)>& element,
                        std::size_t* nulls = nullptr);
    // Notes the empty slots dropped from an array of records.
    void NoteDropped(std::size_t nulls, std::string_view what);
    std::vector<ImprovableItemsData::ItemStates> ReadStates(const nrbf::Value& value);
    std::int32_t ReadState(const nrbf::Value& value);
    void Charge(std::size_t bytes);

    const nrbf::Graph& m_graph;
    std::size_t m_budget;
    std::size_t m_spent = 0;
    std::vector<std::string> m_notes;
    std::unordered_map<std::int32_t, std::shared_ptr<PetData>> m_pets;
    std::unordered_map<std::int32_t, std::shared_ptr<Item>> m_items;
};
