#include <gtest/gtest.h>

#include <memory>

#include "FakeControls.h"
#include "pets/PetData.h"
#include "support/ControllerScene.h"
#include "ui/UIHeaderMoney.h"
#include "ui/UIHeaderStatusbar.h"

namespace {

// The header's bars as the scene makes them: three masks of 120 units and their bar images.
class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BuildScope build(s.scene);
        engine::GameObject* header = s.scene.CreateGameObject("Header");
        money = header->AddComponent<UIHeaderMoney>();
        money->goldText = s.scene.CreateGameObject("Gold", header)->AddComponent<FakeLabel>();
        money->gemsText = s.scene.CreateGameObject("Gems", header)->AddComponent<FakeLabel>();
        panel = s.scene.CreateGameObject("StatusBar", header);
        bars = header->AddComponent<UIHeaderStatusbar>();
        bars->statusBar = panel;
        bars->needLineGreen = green;
        bars->needLineOrange = orange;
        bars->needLineRed = red;
        bars->foodMask = foodMask = panel->AddComponent<FakeImage>(120);
        bars->happinesMask = panel->AddComponent<FakeImage>(120);
        bars->hygieneMask = panel->AddComponent<FakeImage>(120);
        bars->foodStatusBar = foodBar = panel->AddComponent<FakeImage>();
        bars->happinesStatusBar = happyBar = panel->AddComponent<FakeImage>();
        bars->hygieneStatusBar = panel->AddComponent<FakeImage>();
    }

    ControllerScene s;
    std::shared_ptr<engine::Sprite> green = std::make_shared<NamedSprite>("green");
    std::shared_ptr<engine::Sprite> orange = std::make_shared<NamedSprite>("orange");
    std::shared_ptr<engine::Sprite> red = std::make_shared<NamedSprite>("red");
    UIHeaderMoney* money = nullptr;
    UIHeaderStatusbar* bars = nullptr;
    engine::GameObject* panel = nullptr;
    FakeImage* foodMask = nullptr;
    FakeImage* foodBar = nullptr;
    FakeImage* happyBar = nullptr;
};

TEST_F(HeaderTest, GoldAndGemsFollowTheInventoryInTheSameFrame) {
    s.inventory->Gold = 1234;
    s.inventory->Gems = -5;
    s.Frame();
    EXPECT_EQ(static_cast<FakeLabel*>(money->goldText)->text(), "1234");
    EXPECT_EQ(static_cast<FakeLabel*>(money->gemsText)->text(), "-5");
}

TEST_F(HeaderTest, TheBarsWaitHiddenAndGreenForTheFirstTouchedPet) {
    s.Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(foodBar->sprite(), green);
    EXPECT_FLOAT_EQ(bars->foodStatusBarDefautSize, 120);
}

TEST_F(HeaderTest, EachNeedPicksItsColourAtTheStrictBoundsInSinglePrecision) {
    s.Frame();
    struct Case {
        double need;
        std::shared_ptr<engine::Sprite> picture;
        float width;
    };
    const Case cases[] = {
        {1.0, green, 120},
        {0.67, green, 0.67f * 120},
        {0.66, orange, 0.66f * 120},
        {0.6600000001, orange,
         0.66f * 120},  // a double just above 0.66 is 0.66 in single precision
        {0.34, orange, 0.34f * 120},
        {0.33, red, 0.33f * 120},
        {0.1, red, 0.1f * 120},
        {1.7, green, 120},  // more than full fills the bar
        {-0.4, red, 0},     // a passed deadline shows an empty red bar
    };
    for (const Case& c : cases) {
        PetData pet;
        pet.HungryPersent = c.need;
        pet.HappinesPersent = 1;
        bars->ShowNeeds(pet);
        EXPECT_EQ(foodBar->sprite(), c.picture) << c.need;
        EXPECT_FLOAT_EQ(foodMask->width(), c.width) << c.need;
        EXPECT_EQ(happyBar->sprite(), green);
    }
}

TEST_F(HeaderTest, TheBarsFollowTheLastTouchedPetUntilItLeaves) {
    s.Frame();
    auto* petA = reinterpret_cast<PetController*>(0x1000);  // identities only: never read
    auto* petB = reinterpret_cast<PetController*>(0x2000);
    bars->ShowPetStats(petA);
    bars->ShowPetStats(petB);
    s.Frame();
    EXPECT_TRUE(panel->activeSelf());
    bars->HidePetStats(petA);
    s.Frame();
    EXPECT_EQ(bars->focusedPet, petB);
    EXPECT_TRUE(panel->activeSelf());
    bars->HidePetStats(petB);
    s.Frame();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
