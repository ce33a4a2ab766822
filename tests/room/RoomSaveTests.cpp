/*
 * Checks that the furniture record reaches its save file and comes back from it, also when the
 * content has changed or the file is damaged. LoadMainScene starts an ItemsController, C reaches a
 * container to change its states, and FileRecord reads back what was written. The room's state is
 * static and outlives a scene: resetting scene alone stands for a visit to another scene, while
 * EndRun also drops the state, so that the next LoadMainScene depends on the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RoomTestContent.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/Save.h"
#include "room/ItemsController.h"

namespace {

namespace fs = std::filesystem;
using S = ImprovableItemsData::ItemStates;
using Item = ImprovableItemsData::Item;

class RoomSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.WriteFurniture("Couch", {"red", "blue", "green"});
        content.WriteFurniture("Lamp", {"lamp-a", "lamp-b", "lamp-c"});
    }
    // One main scene with the items controller, living until the next call or the test's end.
    ItemsController* LoadMainScene() {
        // The assignment destroys the earlier scene before the new controller is created, so two
        // controllers do not live side by side.
        scene = std::make_unique<engine::Scene>("BaseScene");
        engine::BuildScope build(*scene);
        return scene->CreateGameObject("ItemsController")->AddComponent<ItemsController>();
    }
    // Closes the program: the next use starts as a new process and reads the file.
    void EndRun() {
        // The scene goes first, while the state its objects work on is still there.
        scene.reset();
        test::ScratchContent::NewRun();
    }
    // What the room save file holds, read afresh.
    std::shared_ptr<ImprovableItemsData> FileRecord() {
        // Without this reset the load could answer from memory instead of the file; the one after
        // it keeps this reading from being handed to the code that runs next.
        Save::Reset();
        auto record = Save::LoadData<ImprovableItemsData>();
        Save::Reset();
        return record;
    }
    static ItemsController::ItemDataContainer& C(const std::string& name) {
        // The name must be one the controller has loaded, as the result is dereferenced unchecked.
        // Tests ask anew after a restart instead of keeping the reference.
        return *ItemsController::FindContainer(name);
    }
    fs::path SavePath() const { return content.data() / ".gamefiles" / "ImprovableItemsData.svgm"; }

    test::ScratchContent content;
    // Destroyed before content, and so before the scratch paths are put back.
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(RoomSaveTest, TheFirstStartWritesTheNewRecordAtOnce) {
    LoadMainScene();
    ASSERT_TRUE(fs::exists(SavePath()));
    auto record = FileRecord();
    ASSERT_TRUE(record);
    // The run has not been ended, so the record in memory is still there to compare with.
    EXPECT_EQ(*record, ItemsController::GetRoomEditingData());
}

// Changes before and after a visit to a mini game all reach the file, whether the run began
// with a record file or without one.
TEST_F(RoomSaveTest, ChangesBeforeAndAfterASceneReloadAreAllInTheFileAtTheNextStart) {
    for (bool earlierFile : {false, true}) {
        SCOPED_TRACE(earlierFile ? "with an earlier file" : "without a file");
        // The second pass must not find the first one's save; at this point no run is open.
        fs::remove_all(content.data() / ".gamefiles");
        if (earlierFile) {
            LoadMainScene();
            C("Couch").SetUnlocked("green");
            EndRun();
        }
        LoadMainScene();
        // Placing blue turns red, placed from the start, into Unlocked, as the expected record
        // shows.
        C("Couch").SetPlaced("blue");
        scene.reset();  // to a mini game and back
        LoadMainScene();
        C("Lamp").SetInBox("lamp-c");
        EndRun();

        auto record = FileRecord();
        ASSERT_TRUE(record);
        S green = earlierFile ? S::Unlocked : S::Locked;
        EXPECT_EQ(
            record->improvableItems,
            (std::vector<Item>{
                Item("Couch", {"red", "blue", "green"}, {S::Unlocked, S::Placed, green}),
                Item("Lamp", {"lamp-a", "lamp-b", "lamp-c"}, {S::Placed, S::Locked, S::InBox})}));
        LoadMainScene();
        EXPECT_TRUE(C("Couch").IsPlaced("blue")) << "the next start shows it";
        EndRun();
    }
}

TEST_F(RoomSaveTest, ContentAddedBetweenRunsIsMergedIntoTheSavedRecord) {
    LoadMainScene();
    C("Couch").SetPlaced("green");
    EndRun();
    // Content changes fall between EndRun and the next LoadMainScene, since loaded assets are
    // forgotten only at a new run.
    content.WriteFurniture("Couch", {"red", "blue", "green", "pink"});
    content.WriteFurniture("Bed", {"bed-a", "bed-b", "bed-c"});
    content.RemoveFurniture("Lamp");
    engine::LogCapture log;
    LoadMainScene();
    EXPECT_TRUE(log.Contains("Couch Added new Item: pink"));
    EXPECT_TRUE(log.Contains("EditRoom.StateUpdateIfAreNewItems: NEW ITEM = Bed"));
    EndRun();
    // Pink joins the end of its entry as Locked and green stays placed. Lamp keeps its entry
    // though its asset is gone, and Bed comes last with its first style placed, as in a new room.
    EXPECT_EQ(FileRecord()->improvableItems,
              (std::vector<Item>{
                  Item("Couch", {"red", "blue", "green", "pink"},
                       {S::Unlocked, S::Locked, S::Placed, S::Locked}),
                  Item("Lamp", {"lamp-a", "lamp-b", "lamp-c"}, {S::Placed, S::Locked, S::Locked}),
                  Item("Bed", {"bed-a", "bed-b", "bed-c"}, {S::Placed, S::Locked, S::Locked})}));
}

// A save from another version of the content, or a damaged one: assets and styles the content
// no longer has, and states outside the enumeration.
TEST_F(RoomSaveTest, AStrangeSaveLoadsKeepsWhatItDoesNotKnowAndReadsBadStatesAsLocked) {
    ImprovableItemsData strange;
    strange.improvableItems = {
        Item("Couch", {"red", "retired", "blue"}, {S::Unlocked, S::Placed, static_cast<S>(9)}),
        Item("Sofa1998", {"old", "older"}, {S::Placed, S::InBox}),
        Item("Lamp", {"lamp-a", "lamp-b", "lamp-c"}, {static_cast<S>(-4), S::Placed, S::Unlocked}),
        Item("Couch", {"red"}, {S::InBox}),  // a second entry for one asset
        Item("", {""}, {S::Placed}),
    };
    // Saved with no scene alive; the new run then makes the next start read it from the file.
    Save::SaveData(strange);
    test::ScratchContent::NewRun();

    engine::LogCapture log;
    ItemsController* items = LoadMainScene();
    EXPECT_TRUE(log.Contains(
        "ImprovableItemsData: Couch style blue has the unknown state 9; read as Locked"));
    EXPECT_TRUE(log.Contains(
        "ImprovableItemsData: Lamp style lamp-a has the unknown state -4; read as Locked"));
    // Two entries are named Couch, and the first one answers.
    EXPECT_EQ(C("Couch").GetPlacedId(), "retired");
    EXPECT_EQ(C("Couch").PlacedStyle(), nullptr) << "no picture for a style the content dropped";
    EXPECT_TRUE(C("Couch").IsLocked("green")) << "a style the record does not hold";
    EXPECT_TRUE(items->IsItemToImprove()) << "the couch's blue style is locked again";
    EndRun();

    // Just the states 9 and -4 have changed, both to Locked. The unknown asset, the second Couch
    // and the nameless entry are written back in their old places.
    EXPECT_EQ(FileRecord()->improvableItems,
              (std::vector<Item>{
                  Item("Couch", {"red", "retired", "blue"}, {S::Unlocked, S::Placed, S::Locked}),
                  Item("Sofa1998", {"old", "older"}, {S::Placed, S::InBox}),
                  Item("Lamp", {"lamp-a", "lamp-b", "lamp-c"}, {S::Locked, S::Placed, S::Unlocked}),
                  Item("Couch", {"red"}, {S::InBox}), Item("", {""}, {S::Placed})}));
}

TEST_F(RoomSaveTest, AnUnreadableFileGivesANewRoomWrittenOverIt) {
    // No run has made the folder yet, and a file stream does not create it.
    fs::create_directories(SavePath().parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(SavePath(), std::ios::binary) << "not a save at all";
    engine::LogCapture log;
    LoadMainScene();
    EXPECT_EQ(C("Couch").Data->states, (std::vector<S>{S::Placed, S::Locked, S::Locked}));
    EndRun();
    auto record = FileRecord();
    ASSERT_TRUE(record);
    // Couch and Lamp: the file is readable again and holds the new room.
    EXPECT_EQ(record->improvableItems.size(), 2u);
}

}  // namespace
