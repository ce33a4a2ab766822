/*
 * Writes small JSON assets into a scratch folder and checks what ContentLibrary, ResourcesProvider
 * and PetsRepo make of them, and what is logged or thrown when an asset is bad. The fixture points
 * the engine's assets path at the scratch folder and clears both loaders before and after each
 * test, so one test's assets do not reach the next. A test writes its files first and loads them
 * afterwards. Several tests also count the log lines, so an unexpected extra message fails them
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "core/FoodItemSO.h"
#include "core/FoodItemsRepo.h"
#include "core/MiniGameSO.h"
#include "core/PetsRepo.h"
#include "core/PlayMachineItemsRepo.h"
#include "core/ResourcesProvider.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// A throw-away assets folder with the files a test writes into it.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.emplace("content");
        m_dir = m_scratch->path();
        m_previous = engine::Paths::AssetsPath();
        engine::Paths::SetAssetsPath(m_dir.string());
        // Cleared once the path has changed, so that nothing loaded from the previous folder can
        // answer for the new one.
        ContentLibrary::Clear();
        ResourcesProvider::Clear();
    }
    void TearDown() override {
        // The path goes back before the scratch folder is let go, so the engine is not left
        // pointing at it.
        engine::Paths::SetAssetsPath(m_previous);
        ContentLibrary::Clear();
        ResourcesProvider::Clear();
        m_scratch.reset();
    }
    void Write(const std::string& relative, const std::string& json) {
        // An ofstream creates a file but not its folders, so these are made first. The temporary
        // stream closes at the end of its statement, so the text is on disk before a test loads
        // it.
        fs::path p = m_dir / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << json;
    }
    // A complete animal in which only petType varies. It has no name field, because an asset is
    // called after its file.
    static std::string Animal(const char* kind) {
        return std::string(R"({"type":"AnimalSO","Breed":"B","petType":")") + kind +
               R"(","itemImage":"art/cat","Age1AnimalAnimator":"a","Age2AnimalAnimator":"b","Age3AnimalAnimator":"c"})";
    }
    // Optional, so that SetUp and TearDown decide when the folder is made and released.
    std::optional<test::ScratchDir> m_scratch;
    fs::path m_dir;
    std::string m_previous;
};

TEST_F(ContentTest, AssetsAreNamedAfterTheirFilesWithEditorDefaults) {
    // Name, price and isDiamondPrice are left out on purpose: the checks below show where their
    // values come from.
    Write("Foods/Fish.json",
          R"({"type":"FoodItemSO","foodFor":"Cat","fillValue":0.5,"itemImage":"art/fish",
                                 "frigeImage":"art/fish","eatingAnimation":"animations/meal"})");
    auto foods = ContentLibrary::Folder<FoodItemSO>("Foods");
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0]->name, "Fish");
    EXPECT_EQ(foods[0]->price, 1000) << "the default of a new asset";
    EXPECT_FALSE(foods[0]->isDiamondPrice);
    EXPECT_EQ(foods[0]->foodFor, PetType::Cat);
    EXPECT_FLOAT_EQ(foods[0]->fillValue, 0.5f);
}

TEST_F(ContentTest, BadFieldsAreLoggedWithAssetAndFieldAndTheAssetIsSkipped) {
    // Only A is valid. B lacks a required field, C has text for a number, D has an unknown kind
    // and E is cut-off JSON; one bad file must not stop the others from loading.
    Write(
        "Foods/A_Good.json",
        R"({"foodFor":"Dog","fillValue":1,"itemImage":"x","frigeImage":"x","eatingAnimation":"m"})");
    Write("Foods/B_NoFill.json",
          R"({"foodFor":"Dog","itemImage":"x","frigeImage":"x","eatingAnimation":"m"})");
    Write(
        "Foods/C_TextPrice.json",
        R"({"price":"ten","foodFor":"Dog","fillValue":1,"itemImage":"x","frigeImage":"x","eatingAnimation":"m"})");
    Write(
        "Foods/D_Bird.json",
        R"({"foodFor":"Bird","fillValue":1,"itemImage":"x","frigeImage":"x","eatingAnimation":"m"})");
    Write("Foods/E_Broken.json", R"({"foodFor":)");
    engine::LogCapture log;
    auto foods = ContentLibrary::Folder<FoodItemSO>("Foods");
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0]->name, "A_Good");
    EXPECT_TRUE(log.Contains("Content asset 'B_NoFill': field 'fillValue' is missing"));
    EXPECT_TRUE(log.Contains("Content asset 'C_TextPrice': field 'price' must be a whole number"));
    EXPECT_TRUE(log.Contains("Content asset 'D_Bird': field 'foodFor' must be \"Dog\" or \"Cat\""));
    // One line for each of the four bad files. The broken JSON of E is covered only by this count,
    // as its message is not compared.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(ContentTest, PetsRepoFindsDogsAfterCatsAndRefusesTwoAssetsWithOneName) {
    Write("Cats/Tom.json", Animal("Cat"));
    Write("Dogs/Rex.json", Animal("Dog"));
    Write("Dogs/Tom.json", Animal("Dog"));
    auto cats = ContentLibrary::Folder<AnimalSO>("Cats");
    auto dogs = ContentLibrary::Folder<AnimalSO>("Dogs");
    engine::Scene scene("Test");
    // Builds a PetsRepo from the shared cats and the given dogs. The lists must be filled before
    // the scope closes; a clash of names leaves this lambda as a ContentError.
    auto build = [&](std::vector<std::shared_ptr<AnimalSO>> dogList) {
        engine::GameObject* object = nullptr;
        {
            engine::BuildScope scope(scene);
            object = scene.CreateGameObject("pets");
            auto* pets = object->AddComponent<PetsRepo>();
            pets->CatsList = cats;  // set with the scene, before the catalogue is created
            pets->DogsList = std::move(dogList);
        }
        return object->GetComponent<PetsRepo>();
    };
    // The folder's assets come in name order, so dogs[0] is Rex. Dogs/Tom.json is loaded but not
    // passed on, which leaves the cat as the only Tom.
    PetsRepo* repo = build({dogs[0]});
    ASSERT_EQ(PetsRepo::_, repo);
    ASSERT_NE(repo->Find("Rex"), nullptr);
    EXPECT_EQ(repo->Find("Rex")->petType, PetType::Dog);
    EXPECT_EQ(repo->Find("Tom")->petType, PetType::Cat);
    EXPECT_EQ(repo->Find("Nobody"), nullptr);

    engine::LogCapture log;
    try {
        // Now the dogs are Rex and Tom, and Tom is also a cat. The error must give both paths,
        // since the bare name would not tell which files clash.
        build(dogs);  // a dog named like a cat
        FAIL() << "two assets with one name must stop the catalogue";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Cats/Tom.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Dogs/Tom.json"), std::string::npos) << message;
    }
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ContentTest, GetAllItemsInGameLoadsAKindOnceAndLogsItOnce) {
    // The two games lie in different folders and a food lies beside one of them: assets are picked
    // by their type field, not by folder, so two are found.
    Write("Games/Match3.json", R"({"type":"MiniGameSO","bateriesCost":1})");
    Write("Other/Runner.json", R"({"type":"MiniGameSO","bateriesCost":2})");
    Write("Other/Food.json", R"({"type":"FoodItemSO"})");
    engine::LogCapture log;
    const auto& first = ResourcesProvider::GetAllItemsInGame<MiniGameSO>();
    const auto& second = ResourcesProvider::GetAllItemsInGame<MiniGameSO>();
    // The same address means that the second call returned the list already held instead of
    // building another.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(log.Count("ResourcesProvider.Init: ITEMS_COUNT = 2"), 1);
}

}  // namespace
