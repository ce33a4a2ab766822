/*
 * Checks the real furniture assets: each loaded piece needs a positive price and at least three
 * styles with distinct ids, and both pictures of each style must exist as .svg files. The content
 * library is static, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ContentLibrary.h"
#include "core/ImprovableItemsSO.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

// The furniture shipped with the game, read from the real assets folder.
class FurnitureContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentLibrary::Clear();
        engine::Paths::SetAssetsPath(QUILLO_SOURCE_DIR "/assets");
    }
    void TearDown() override { ContentLibrary::Clear(); }
};

TEST_F(FurnitureContentTest, EveryPieceLoadsWithThreeOrMoreDistinctStylesWhosePicturesExist) {
    engine::LogCapture log;
    auto furniture = ContentLibrary::Folder<ImprovableItemsSO>("Furniture");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    ASSERT_GE(furniture.size(), 6u);
    std::set<std::string> names;
    // Both must end up true, so the set needs at least one piece of each currency.
    bool gold = false, gems = false;
    for (const auto& so : furniture) {
        SCOPED_TRACE(so->name);
        names.insert(so->name);
        (so->isDiamondPrice ? gems : gold) = true;
        EXPECT_GT(so->price, 0);
        EXPECT_GE(so->sprites.size(), 3u);
        std::set<std::string> ids;
        for (const auto& style : so->sprites) {
            EXPECT_TRUE(ids.insert(style.id).second) << "two styles named " << style.id;
            for (const std::string& picture : {style.itemImage, style.prewiewIcon})
                EXPECT_TRUE(fs::exists(fs::path(QUILLO_SOURCE_DIR "/assets") / (picture + ".svg")))
                    << picture;
        }
    }
    EXPECT_TRUE(names.count("Lamp"));
    EXPECT_TRUE(gold && gems) << "some pieces cost gold, some gems";
    EXPECT_EQ(ContentLibrary::AllOfKind<ImprovableItemsSO>().size(), furniture.size())
        << "the room record sees the same furniture as the room";
}

}  // namespace
