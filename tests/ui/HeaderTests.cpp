/*
 * Tests the header's money texts and its three need bars. The money tests change the inventory and
 * run a frame; the bar tests either hand over needs directly or focus a pet and let the frame read
 * its record. Pets are focused and dropped mostly by raising PetController's static events by
 * hand, in place of a real touch or departure. The picture of a bar tells its colour band, and the
 * width of its mask tells how full it is.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestControls.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "support/ControllerScene.h"
#include "views/UIHeaderMoney.h"
#include "views/UIHeaderStatusbar.h"

namespace {

// The header's bars as the scene makes them: three masks of 120 units and their bar images.
class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BuildScope build(s.scene);
        engine::GameObject* header = s.scene.CreateGameObject("Header");
        money = header->AddComponent<UIHeaderMoney>();
        money->goldText = AddText(s.scene.CreateGameObject("Gold", header));
        money->gemsText = AddText(s.scene.CreateGameObject("Gems", header));
        panel = s.scene.CreateGameObject("StatusBar", header);
        bars = header->AddComponent<UIHeaderStatusbar>();
        bars->statusBar = panel;
        bars->needLineGreen = green;
        bars->needLineOrange = orange;
        bars->needLineRed = red;
        // Collected by index and shared out below: 0 is food, 1 happiness, 2 hygiene.
        engine::ui::Image* masks[3];
        engine::ui::Image* images[3];
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* mask = s.scene.CreateGameObject("Mask", panel);
            // Mask and bar start at the same 120 units, the full width that the expected widths
            // below are fractions of.
            masks[i] = AddImage(mask, 120);
            images[i] = AddImage(s.scene.CreateGameObject("Bar", mask), 120);
        }
        // Chained assignments give the component and the fixture the same control, for those the
        // tests look at.
        bars->foodMask = foodMask = masks[0];
        bars->happinesMask = masks[1];
        bars->hygieneMask = masks[2];
        bars->foodStatusBar = foodBar = images[0];
        bars->happinesStatusBar = happyBar = images[1];
        bars->hygieneStatusBar = images[2];
    }

    ControllerScene s;
    std::shared_ptr<engine::Sprite> green = std::make_shared<NamedSprite>("green");
    std::shared_ptr<engine::Sprite> orange = std::make_shared<NamedSprite>("orange");
    std::shared_ptr<engine::Sprite> red = std::make_shared<NamedSprite>("red");
    UIHeaderMoney* money = nullptr;
    UIHeaderStatusbar* bars = nullptr;
    engine::GameObject* panel = nullptr;
    engine::ui::Image* foodMask = nullptr;
    engine::ui::Image* foodBar = nullptr;
    engine::ui::Image* happyBar = nullptr;
};

TEST_F(HeaderTest, GoldAndGemsFollowTheInventoryInTheSameFrame) {
    s.inventory->Gold = 1234;
    // A negative amount is shown as it is, with its sign, not clamped to zero.
    s.inventory->Gems = -5;
    s.Frame();
    EXPECT_EQ(money->goldText->text, "1234");
    EXPECT_EQ(money->gemsText->text, "-5");
}

TEST_F(HeaderTest, TheBarsWaitHiddenAndGreenForTheFirstTouchedPet) {
    s.Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(foodBar->sprite, green);
    // The full width is known after the first frame, so tests that measure a bar run one before
    // setting needs.
    EXPECT_FLOAT_EQ(bars->foodStatusBarDefautSize, 120);
}

TEST_F(HeaderTest, EachNeedPicksItsColourAtTheStrictBoundsInSinglePrecision) {
    s.Frame();
    struct Case {
        double need;
        std::shared_ptr<engine::Sprite> picture;
        float width;
    };
    // Green needs more than 0.66 and orange more than 0.33, so the bounds themselves fall to the
    // lower band: 0.66 is orange and 0.33 red. Widths are the need times 120, kept within 0 and
    // 120: 1.7 gives 120 and -0.4 gives 0.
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
        // Kept full in every case, so the green happiness bar below shows that each bar is judged
        // by its own need.
        pet.HappinesPersent = 1;
        bars->ShowNeeds(pet);
        EXPECT_EQ(foodBar->sprite, c.picture) << c.need;
        EXPECT_FLOAT_EQ(foodMask->rectTransform()->rect().width, c.width) << c.need;
        EXPECT_EQ(happyBar->sprite, green);
    }
}

// A pet as the bars see it: its record, on an object that plays no part in the frame.
PetController* PetWithNeeds(engine::Scene& scene, const std::string& name, double food) {
    engine::GameObject* object = scene.CreateGameObject(name);
    // Switched off before the component is added, so PetController does not get attached to an
    // active object.
    object->SetActive(false);
    auto* pet = object->AddComponent<PetController>();
    pet->Data = std::make_shared<PetData>();
    pet->Data->HungryPersent = food;
    pet->Data->HappinesPersent = 1;
    pet->Data->HygienePersent = 1;
    return pet;
}

TEST_F(HeaderTest, TheBarsFollowTheLastTouchedPetUntilItLeaves) {
    s.Frame();
    // 0.9 lies in the green band and 0.2 in the red one, so the food bar's colour tells which pet
    // is shown.
    PetController* petA = PetWithNeeds(s.scene, "PetA", 0.9);
    PetController* petB = PetWithNeeds(s.scene, "PetB", 0.2);
    PetController::OnInteractionInProgress.Invoke(petA);
    s.Frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(foodBar->sprite, green);
    PetController::OnInteractionInProgress.Invoke(petB);
    s.Frame();
    EXPECT_EQ(foodBar->sprite, red) << "the bars switched to the pet touched last";
    // Pet A is no longer the focused one, so its leaving must neither hide the bars nor change the
    // focus.
    PetController::OnPetRemovedFromFlat.Invoke(petA);
    s.Frame();
    EXPECT_EQ(bars->focusedPet, petB);
    EXPECT_TRUE(panel->activeSelf());
    // Now the focused pet leaves, and the panel hides again.
    PetController::OnPetRemovedFromFlat.Invoke(petB);
    s.Frame();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HeaderTest, TheFocusedPetsNeedsAreReadEveryFrame) {
    s.Frame();
    PetController* pet = PetWithNeeds(s.scene, "Pet", 0.9);
    // Sets the focus by a direct call, without the event.
    bars->ShowPetStats(pet);
    s.Frame();
    EXPECT_EQ(foodBar->sprite, green);
    // Only the record changes and the bars are not told, so the next frame has to read it again.
    // 0.5 lies between the bounds, hence orange and a width of 60.
    pet->Data->HungryPersent = 0.5;  // its deadline came nearer
    s.Frame();
    EXPECT_EQ(foodBar->sprite, orange);
    EXPECT_FLOAT_EQ(foodMask->rectTransform()->rect().width, 0.5f * 120);
}

}  // namespace
