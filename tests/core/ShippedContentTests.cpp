/*
 * Loads the real assets through ContentLibrary and follows the names they hold to sprites and
 * animator controllers, so a reference to something that can't be loaded fails here. Each test
 * starts capturing the log before it loads and ends by requiring it to be empty. That way an asset
 * skipped for a bad field is noticed even when enough others remain to satisfy the counts.
 */
#include <gtest/gtest.h>

#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "core/FoodItemSO.h"
#include "core/MiniGameSO.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace {

// The content the game ships with, read from the source tree's assets.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::Paths::AssetsPath();
        // The macro must be a string literal supplied by the build.
        engine::Paths::SetAssetsPath(std::string(QUILLO_SOURCE_DIR) + "/assets");
        ContentLibrary::Clear();
    }
    void TearDown() override {
        engine::Paths::SetAssetsPath(m_previous);
        ContentLibrary::Clear();
    }
    std::string m_previous;
};

TEST_F(ShippedContentTest, SpeciesHavePicturesAndThreeAgeAnimations) {
    engine::LogCapture log;
    auto cats = ContentLibrary::Folder<AnimalSO>("Pets/Cats");
    auto dogs = ContentLibrary::Folder<AnimalSO>("Pets/Dogs");
    EXPECT_GE(cats.size(), 3u);
    EXPECT_GE(dogs.size(), 3u);
    // The braces copy both lists, but the elements are shared pointers, so the assets themselves
    // are not duplicated.
    for (const auto& list : {cats, dogs})
        for (const auto& species : list) {
            SCOPED_TRACE(species->name);
            EXPECT_FALSE(species->Breed.empty());
            EXPECT_TRUE(engine::Resources::LoadSprite(species->itemImage));
            for (const std::string* age :
                 {&species->Age1AnimalAnimator, &species->Age2AnimalAnimator,
                  &species->Age3AnimalAnimator})
                EXPECT_TRUE(engine::AnimatorController::Load(*age)) << *age;
        }
    for (const auto& cat : cats)
        EXPECT_EQ(cat->petType, PetType::Cat);
    for (const auto& dog : dogs)
        EXPECT_EQ(dog->petType, PetType::Dog);
    // The message after << is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(ShippedContentTest, FoodsFeedBothKindsForGoldAndGems) {
    engine::LogCapture log;
    auto foods = ContentLibrary::Folder<FoodItemSO>("Foods");
    EXPECT_GE(foods.size(), 6u);
    int kinds[2] = {}, currencies[2] = {};
    for (const auto& food : foods) {
        SCOPED_TRACE(food->name);
        // The kind is used as an index into two counters, so PetType must keep to the values 0 and
        // 1; a third kind would need a larger array.
        ++kinds[int(food->foodFor)];
        ++currencies[food->isDiamondPrice ? 1 : 0];
        // A meal fills more than nothing and at most the whole, so the range is above 0 up to and
        // including 1.
        EXPECT_GT(food->fillValue, 0);
        EXPECT_LE(food->fillValue, 1);
        EXPECT_TRUE(engine::Resources::LoadSprite(food->frigeImage));
        EXPECT_TRUE(engine::AnimatorController::Load(food->eatingAnimation));
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(currencies[0], 0);
    EXPECT_GT(currencies[1], 0);
    // An exact count, unlike the lower bounds for species and foods: adding a mini game means
    // changing this number.
    EXPECT_EQ(ContentLibrary::Folder<MiniGameSO>("MiniGames").size(), 2u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
