/*
 * Tests the confirmation dialogs for the gem reward, deleting a pet and reviving one. A test asks
 * UIDialogsManager for a dialog, then presses OK, taps the background or sends a back press, and
 * checks the inventory and whether the window is still active. The three dialogs are built alike
 * and handed to the manager before the first frame. Much of what is checked is what one opening
 * leaves behind for the next, such as the OK action and the click sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestControls.h"
#include "core/GameConfigRepo.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "support/ControllerScene.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDialogWindow.h"
#include "views/UIDialogsManager.h"

namespace {

// A dialog as the scene makes it: a full-screen panel that is itself a button, a picture and
// an OK button with the common click sound.
struct Dialog {
    UIDialogWindow* window = nullptr;
    engine::ui::Button* background = nullptr;
    engine::ui::Button* ok = nullptr;
    engine::ui::Image* image = nullptr;
};

// Builds the panel first because the button and the picture are its children, then links both into
// the window. The returned pointers refer to objects in the scene and are not owned by the Dialog.
Dialog MakeDialog(engine::Scene& scene, const std::string& name) {
    engine::BuildScope build(scene);
    Dialog d;
    engine::GameObject* panel = scene.CreateGameObject(name);
    d.background = panel->AddComponent<engine::ui::Button>();
    engine::GameObject* okObject = scene.CreateGameObject("Ok", panel);
    d.ok = okObject->AddComponent<engine::ui::Button>();
    okObject->AddComponent<UIDefaultButton>();
    d.image = AddImage(scene.CreateGameObject("Image", panel));
    d.window = panel->AddComponent<UIDialogWindow>();
    d.window->OkButton = d.ok;
    d.window->Image = d.image;
    return d;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // This scope ends before MakeDialog opens its own on the same scene.
            engine::BuildScope build(s.scene);
            manager = s.scene.CreateGameObject("Dialogs")->AddComponent<UIDialogsManager>();
        }
        reward = MakeDialog(s.scene, "RewardDialog");
        remove = MakeDialog(s.scene, "DeleteDialog");
        revive = MakeDialog(s.scene, "ResurrectDialog");
        manager->rewardAdsConfirmation = reward.window;
        manager->deletePetConfirmation = remove.window;
        manager->resurectPetConfirmation = revive.window;
        // Run after the windows are assigned, so whatever the components do in their first frame
        // finds them set.
        s.Frame();
    }

    // The id must be new: emplace keeps an existing entry, and the returned pet would then not be
    // the one in the inventory.
    std::shared_ptr<PetData> AddPet(double id) {
        auto pet = std::make_shared<PetData>();
        pet->ID = id;
        s.inventory->petsInventory.emplace(id, pet);
        return pet;
    }

    ControllerScene s;
    UIDialogsManager* manager = nullptr;
    Dialog reward, remove, revive;
};

TEST_F(DialogTest, TheRewardDialogPaysOneGemOnlyWhenConfirmed) {
    const int gems = s.inventory->Gems;
    manager->DisplayAdsGemsReward(true);
    EXPECT_TRUE(reward.window->gameObject().activeSelf());
    // Opening alone pays nothing; the gem comes with the press on OK.
    EXPECT_EQ(s.inventory->Gems, gems);
    Click(reward.ok);
    EXPECT_EQ(s.inventory->Gems, gems + 1);
    EXPECT_FALSE(reward.window->gameObject().activeSelf());
}

TEST_F(DialogTest, AnAdvertEndedWithoutItsRewardOpensNothing) {
    manager->DisplayAdsGemsReward(false);
    EXPECT_FALSE(reward.window->gameObject().activeSelf());
}

TEST_F(DialogTest, ABackgroundTapClosesWithoutTheOkActionAndTheNextRequestSetsANewOne) {
    // Two pets, so an action left over from the first request would show as pet 1 missing after
    // the second is confirmed.
    auto first = AddPet(1);
    auto second = AddPet(2);
    int deletions = 0;
    auto token = UIDialogsManager::OnPetDeletConfirm.Add([&] { ++deletions; });

    manager->DeletePet(first, nullptr);
    Click(remove.background);
    EXPECT_FALSE(remove.window->gameObject().activeSelf());
    // No listener at all remains, not even the common click, so the next opening has to bring that
    // back.
    EXPECT_TRUE(remove.ok->onClick.listenerCount() == 0u) << "closing drops the OK action";
    EXPECT_EQ(s.inventory->petsInventory.count(1), 1u);

    manager->DeletePet(second, nullptr);
    Click(remove.ok);
    UIDialogsManager::OnPetDeletConfirm.Remove(token);
    EXPECT_EQ(s.inventory->petsInventory.count(1), 1u) << "the first request's action is gone";
    EXPECT_EQ(s.inventory->petsInventory.count(2), 0u);
    // One confirmation for two requests: the background tap did not raise the event.
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(remove.window->gameObject().activeSelf());
}

TEST_F(DialogTest, TheOkButtonKeepsItsClickSoundAfterItsActionIsSet) {
    int clicks = 0;
    auto token = UIDefaultButton::OnClick.Add([&](engine::AudioClip*) { ++clicks; });
    manager->DeletePet(AddPet(3), nullptr);
    Click(remove.ok);
    // The second round shows that the click sound survives a close and a newly set action, and the
    // total of two that it is not added twice.
    manager->DeletePet(AddPet(4), nullptr);
    Click(remove.ok);
    UIDefaultButton::OnClick.Remove(token);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DialogTest, AnOkButtonFirstShownWithTheDialogClicksOnce) {
    int clicks = 0;
    auto token = UIDefaultButton::OnClick.Add([&](engine::AudioClip*) { ++clicks; });
    manager->DisplayAdsGemsReward(true);
    s.Frame();  // the OK button's first frame comes with the dialog's first showing
    Click(reward.ok);
    UIDefaultButton::OnClick.Remove(token);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, TheDeleteDialogShowsThePetsPicture) {
    auto picture = std::make_shared<NamedSprite>("ShibaDog");
    manager->DeletePet(AddPet(5), picture);
    // Compares pointers, so it must be the very sprite that was passed in.
    EXPECT_EQ(remove.image->sprite, picture);
}

TEST_F(DialogTest, TheReviveButtonIsJudgedByTheGemsAtOpening) {
    auto dead = AddPet(6);
    // One gem short. The ten gems added later lift the total to nine above the price, and the
    // button still stays disabled.
    s.inventory->Gems = GameConfigRepo::petResurectPrice - 1;
    manager->ResurectPet(dead, nullptr);
    EXPECT_FALSE(revive.ok->interactable);
    s.inventory->AddGems(10);  // gems arriving while it is open change nothing
    EXPECT_FALSE(revive.ok->interactable);
    // Closed so that the next request is a new opening, which judges the gems again.
    revive.window->Close();

    // Exactly the price is enough.
    s.inventory->Gems = GameConfigRepo::petResurectPrice;
    manager->ResurectPet(dead, nullptr);
    EXPECT_TRUE(revive.ok->interactable);
}

TEST_F(DialogTest, OneBackPressClosesTheDialogAndTheViewUnderIt) {
    // Two dialogs are open at once, and a single BackButton call has to close both.
    manager->DeletePet(AddPet(7), nullptr);
    manager->DisplayAdsGemsReward(true);
    s.controller->BackButton();
    EXPECT_FALSE(remove.window->gameObject().activeSelf());
    EXPECT_FALSE(reward.window->gameObject().activeSelf());
    // Closing by the back press is not a confirmation: the pet is still there.
    EXPECT_EQ(s.inventory->petsInventory.count(7), 1u);
}

}  // namespace
