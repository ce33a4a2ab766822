// Content and text assets found by name, by kind and by folder; bad assets are reported by
// name and yield nothing.
#include "RenderTestKit.h"
#include "engine/Log.h"
#include "engine/ResourceAsset.h"

namespace {

using engine::Resources;
using test::TempAssets;

std::vector<std::string> Names(const std::vector<std::shared_ptr<const Resources::Asset>>& assets) {
    std::vector<std::string> names;
    for (const auto& a : assets)
        names.push_back(a->name);
    return names;
}

TEST(Resources, FindsJsonAssetsByNameOrByPath) {
    TempAssets assets;
    assets.Write("animals/cats/ginger.json", R"({"kind": "AnimalSO", "price": 500})");
    auto byName = Resources::LoadAsset("ginger");
    auto byPath = Resources::LoadAsset("animals/cats/ginger");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName, byPath);  // one asset, loaded once
    EXPECT_EQ(byName->name, "ginger");
    EXPECT_EQ(byName->path, "animals/cats/ginger.json");
    EXPECT_EQ(byName->data.at("price"), 500);
}

TEST(Resources, ListsEveryAssetOfAKindAndOfAFolderInPathOrder) {
    TempAssets assets;
    assets.Write("furniture/sofa.json", R"({"kind": "ImprovableItemsSO"})");
    assets.Write("furniture/bed.json", R"({"type": "ImprovableItemsSO"})");
    assets.Write("furniture/old/lamp.json", R"({"kind": "ImprovableItemsSO"})");
    assets.Write("foods/fish.json", R"({"kind": "FoodItemSO"})");
    assets.Write("foods/notes.txt", "not an asset");
    assets.Write("l10n.json", R"([1, 2, 3])");  // not an object: of no kind
    // The kind written with an escape, and a kind named where it is no kind.
    assets.Write("furniture/rug.json", R"({"kind": "Improvable\u0049temsSO"})");
    assets.Write("foods/menu.json", R"({"kind": "FoodItemSO", "for": "ImprovableItemsSO"})");
    EXPECT_EQ(Names(Resources::LoadAllOfKind("ImprovableItemsSO")),
              (std::vector<std::string>{"bed", "lamp", "rug", "sofa"}));
    EXPECT_EQ(Names(Resources::LoadAllOfKind("FoodItemSO")),
              (std::vector<std::string>{"fish", "menu"}));
    EXPECT_TRUE(Resources::LoadAllOfKind("MiniGameSO").empty());
    EXPECT_EQ(Names(Resources::LoadAllInFolder("furniture")),
              (std::vector<std::string>{"bed", "lamp", "rug", "sofa"}));
    EXPECT_EQ(Names(Resources::LoadAllInFolder("furniture/old/")),
              (std::vector<std::string>{"lamp"}));
    EXPECT_TRUE(Resources::LoadAllInFolder("furn").empty());  // a prefix is not a folder
}

TEST(Resources, ReadsTextAssetsByName) {
    TempAssets assets;
    assets.Write("l10n.json", R"({"EN": {"ok": "OK"}})");
    assets.Write("texts/credits.txt", "Made with love");
    EXPECT_EQ(Resources::LoadText("l10n"), R"({"EN": {"ok": "OK"}})");
    EXPECT_EQ(Resources::LoadText("credits"), "Made with love");
    EXPECT_EQ(Resources::LoadText("texts/credits.txt"), "Made with love");
}

TEST(Resources, MissingAndBrokenAssetsLogAnErrorNamingThemOnceAndYieldNothing) {
    TempAssets assets;
    assets.Write("foods/broken.json", R"({"kind": "FoodItemSO", )");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadAsset("no-such-asset"), nullptr);
    EXPECT_EQ(Resources::LoadText("no-such-text"), std::nullopt);
    EXPECT_EQ(Resources::LoadAudioClip("sounds/no-such-sound"), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Missing asset: no-such-asset",
                                                     "Missing asset: no-such-text",
                                                     "Missing asset: sounds/no-such-sound"}));
    log.Clear();
    EXPECT_EQ(Resources::LoadAsset("broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Unreadable asset: foods/broken.json"))
        << log.Lines()[0].text;
    // The kind listing skips it without a second report; asking again reports nothing.
    log.Clear();
    EXPECT_TRUE(Resources::LoadAllOfKind("FoodItemSO").empty());
    EXPECT_EQ(Resources::LoadAsset("no-such-asset"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// A linked file is an asset like any other; a linked folder is not entered (it could lead back
// up the tree), nor is anything but a text file taken.
TEST(Resources, TheIndexTakesLinkedFilesButNotLinkedFolders) {
    TempAssets assets;
    assets.Write("pets/rex.json", R"({"kind": "AnimalSO"})");
    assets.Write("elsewhere/tom.json", R"({"kind": "AnimalSO"})");
    assets.Write("pets/rex.svg", "<svg/>");
    namespace fs = std::filesystem;
    fs::create_symlink(assets.Path("elsewhere/tom.json"), assets.Path("pets/tom.json"));
    fs::create_symlink(assets.Path("pets"), assets.Path("elsewhere/back"));
    fs::create_directory(assets.Path("pets/looks.json"));  // a folder with a text name
    EXPECT_EQ(Names(Resources::LoadAllOfKind("AnimalSO")),
              (std::vector<std::string>{"tom", "rex", "tom"}));
    EXPECT_EQ(Resources::LoadAsset("pets/tom")->path, "pets/tom.json");
}

TEST(Resources, AnotherAssetsFolderIsIndexedAfresh) {
    TempAssets first;
    first.Write("pets/rex.json", R"({"kind": "AnimalSO", "price": 1})");
    ASSERT_TRUE(Resources::LoadAsset("rex"));
    ASSERT_EQ(Resources::LoadAsset("pets/rex")->data.at("price"), 1);
    {
        TempAssets second;
        second.Write("pets/tom.json", R"({"kind": "AnimalSO"})");
        second.Write("pets/rex.json", R"({"kind": "AnimalSO", "price": 2})");
        EXPECT_EQ(Resources::LoadAsset("pets/rex")->data.at("price"), 2);
        EXPECT_TRUE(Resources::LoadAsset("tom"));
        EXPECT_EQ(Names(Resources::LoadAllOfKind("AnimalSO")),
                  (std::vector<std::string>{"rex", "tom"}));
    }
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadAsset("tom"), nullptr);  // back in the first folder
    EXPECT_EQ(Resources::LoadAsset("rex")->data.at("price"), 1);
}

// A content type built from JSON, as the game's content assets are.
struct Food {
    std::string name;
    int price = 0;
    static std::shared_ptr<Food> FromJson(const nlohmann::json& data, const std::string& name) {
        return std::make_shared<Food>(Food{name, data.value("price", 0)});
    }
};

TEST(Resources, TypedContentIsBuiltOncePerAsset) {
    TempAssets assets;
    assets.Write("foods/fish.json", R"({"price": 40})");
    auto fish = engine::LoadContent<Food>("fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name, "fish");
    EXPECT_EQ(fish->price, 40);
    EXPECT_EQ(engine::LoadContent<Food>("foods/fish"), fish);
    engine::LogCapture log;
    EXPECT_EQ(engine::LoadContent<Food>("cake"), nullptr);
    EXPECT_TRUE(log.Contains("Missing asset: cake"));
}

}  // namespace
