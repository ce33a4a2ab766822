#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/ObjectLocator.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;
using nlohmann::json;

// A 540 x 960 screen, 96 pixels a world unit: a room with a fridge and a pet made of two
// pictures, and an interface of two views that both have an OkButton.
class ObjectLocatorTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* eye = scene->CreateGameObject("Main Camera");
        eye->AddComponent<Camera>();  // orthographic size 5: 96 px a unit, centred on 0 0
        GameObject* room = scene->CreateGameObject("Room");
        fridge = Picture("Fridge", {1, 1}, room, {96, 192});
        GameObject* pet = scene->CreateGameObject("Tom", room);
        pet->transform().SetPosition({-1, -1});
        Picture("Body", {-1, -1}, pet, {96, 96});
        Picture("Tail", {-1.5f, -1.5f}, pet, {48, 48});
        Picture("FarAway", {40, 0}, room, {96, 96});  // far outside the view

        GameObject* ui = Element("UI", 0, 0, 540, 960);
        GameObject* hidden = Element("DailyRewardView", 0, 0, 540, 960, ui);
        Element("OkButton", 100, 100, 100, 50, hidden)->AddComponent<ui::Button>();
        hidden->SetActive(false);
        GameObject* shop = Element("ShopView", 0, 0, 540, 960, ui);
        GameObject* ok = Element("OkButton", 200, 300, 140, 60, shop);
        ok->AddComponent<ui::Image>()->sprite = std::make_shared<uitest::FlatTestSprite>();
        ok->AddComponent<ui::Button>()->interactable = false;
        Element("Label", 0, 0, 140, 60, ok)->AddComponent<ui::Text>()->text = "OK";
        GameObject* sound = Element("SoundToggle", 20, 20, 80, 40, shop);
        sound->AddComponent<ui::Image>();
        sound->AddComponent<ui::Toggle>();
        // A list clipped by its mask: its second entry is scrolled out of sight.
        GameObject* list = Element("List", 0, 500, 540, 100, shop);
        list->AddComponent<ui::Mask>();
        Element("Shown", 0, 0, 540, 100, list);
        Element("ScrolledAway", 0, 100, 540, 100, list);
        GameObject* daily = Element("DailyRewardView", 0, 0, 540, 960, ui);
        Element("OkButton", 0, 0, 540, 100, daily)->AddComponent<ui::Button>();
    }

    GameObject* Picture(const std::string& name, Vector2 at, GameObject* parent, Vector2 pixels) {
        GameObject* o = scene->CreateGameObject(name, parent);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        auto sprite = std::make_shared<uitest::FlatTestSprite>(pixels);
        sprite->pixelsPerUnit = 96;
        r->sprite = sprite;
        return o;
    }

    GameObject* fridge = nullptr;
};

TEST_F(ObjectLocatorTest, FindsTheFirstActiveVisibleMatchByNameOrPathEnd) {
    struct Case {
        const char* wanted;
        const char* found;  // its path, or nullptr for no match
    };
    const std::vector<Case> cases = {
        {"Fridge", "Room/Fridge"},
        {"fRiDgE", "Room/Fridge"},
        {"Room/Fridge", "Room/Fridge"},
        // The hidden view's button comes first but is inactive: the shop's is taken.
        {"OkButton", "UI/ShopView/OkButton"},
        {"DailyRewardView/OkButton", "UI/DailyRewardView/OkButton"},
        {"dailyrewardview/okbutton", "UI/DailyRewardView/OkButton"},
        {"UI/DailyRewardView/OkButton", "UI/DailyRewardView/OkButton"},
        {"Tom", "Room/Tom"},
        {"List/Shown", "UI/ShopView/List/Shown"},
        {"ShopView/Label", "UI/ShopView/OkButton/Label"},  // an ancestor, not the parent
        {"UI/ShopView/OkButton/Label", "UI/ShopView/OkButton/Label"},
        {"kButton", nullptr},            // whole names only
        {"Room/OkButton", nullptr},      // not an ancestor of any
        {"OkButton/ShopView", nullptr},  // ancestors in their order
        {"OkButton/Label/Label", nullptr},
        {"UI//OkButton", nullptr},
        {"FarAway", nullptr},       // off the screen
        {"ScrolledAway", nullptr},  // hidden by its list's mask
        {"ShopView/Nothing", nullptr},
        {"", nullptr},
    };
    ObjectLocator locator(*scene);
    for (const Case& c : cases) {
        const ObjectLocator::Entry* found = locator.Find(c.wanted);
        if (!c.found) {
            EXPECT_EQ(found, nullptr) << c.wanted << " found " << found->path;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.wanted;
        EXPECT_EQ(found->path, c.found) << c.wanted;
    }
}

TEST_F(ObjectLocatorTest, RectanglesAreOutputPixelsFromTheTopLeft) {
    ObjectLocator locator(*scene);
    auto rectOf = [&](const char* path) {
        const ObjectLocator::Entry* e = locator.Find(path);
        return e ? std::vector<float>{e->rect.x, e->rect.y, e->rect.w, e->rect.h}
                 : std::vector<float>{};
    };
    // A 1 x 2 unit fridge centred one unit right of and above the middle of the screen.
    EXPECT_EQ(rectOf("Fridge"), (std::vector<float>{270 + 48, 480 - 96 - 96, 96, 192}));
    // A pet without a picture of its own: its body and tail together.
    EXPECT_EQ(rectOf("Tom"), (std::vector<float>{270 - 144 - 24, 480 + 48, 120, 120}));
    // An interface element 200, 300 canvas units from the bottom left, 140 x 60.
    EXPECT_EQ(rectOf("ShopView/OkButton"), (std::vector<float>{200, 960 - 360, 140, 60}));

    // At twice the size the interface scales with the screen, the world with its camera.
    canvas().SetScreenSize(1080, 1920);
    Camera::ForScene(*scene)->SetPixelSize(1080, 1920);
    ObjectLocator big(*scene);
    const ObjectLocator::Entry* ok = big.Find("ShopView/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->rect.x, 400);
    EXPECT_FLOAT_EQ(ok->rect.y, 1920 - 720);
    EXPECT_FLOAT_EQ(ok->rect.w, 280);
}

TEST_F(ObjectLocatorTest, TheDumpListsActiveObjectsWithWhatTheyShow) {
    json dump = json::parse(ObjectLocator(*scene).DumpJson());
    ASSERT_TRUE(dump.is_array());
    auto entry = [&](const std::string& path) {
        for (const json& e : dump)
            if (e["path"] == path) return e;
        return json();
    };
    std::vector<std::string> paths;
    for (const json& e : dump)
        paths.push_back(e["path"]);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "UI/DailyRewardView"), 1)
        << "the inactive view is left out";
    EXPECT_LT(std::find(paths.begin(), paths.end(), "Room") - paths.begin(),
              std::find(paths.begin(), paths.end(), "Room/Fridge") - paths.begin())
        << "an object comes before its children";

    EXPECT_EQ(entry("UI/ShopView/OkButton"), json::parse(R"({"path": "UI/ShopView/OkButton",
                              "rect": {"x": 200, "y": 600, "w": 140, "h": 60},
                              "takesPresses": true, "text": "OK", "sprite": "flat",
                              "interactable": false})"));
    json toggle = entry("UI/ShopView/SoundToggle");
    EXPECT_EQ(toggle["isOn"], true);
    EXPECT_EQ(toggle["interactable"], true);
    EXPECT_FALSE(toggle.contains("sprite")) << "a plain coloured rectangle";
    EXPECT_EQ(toggle["takesPresses"], true) << "its rectangle catches hits";
    EXPECT_EQ(entry("UI/ShopView/List")["takesPresses"], false) << "it has no graphic";
    EXPECT_EQ(entry("UI/ShopView/List/ScrolledAway")["rect"]["y"], 960 - 600 - 100)
        << "the rectangle is the whole element, also where it is clipped";

    json fridgeEntry = entry("Room/Fridge");
    EXPECT_EQ(fridgeEntry["takesPresses"], false) << "no collider";
    EXPECT_EQ(fridgeEntry["sprite"], "flat");
    EXPECT_FALSE(fridgeEntry.contains("text"));
    EXPECT_EQ(entry("Main Camera")["rect"], json::parse(R"({"x":270,"y":480,"w":0,"h":0})"));
}

}  // namespace
