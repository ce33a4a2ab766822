/*
 * Shows the week of login rewards and pays today's from the OK button. The inventory's event hands
 * over the inventory and opens the view; Open turns the streak into a day, and DisplayImagesForDay
 * rebuilds the button's listeners and draws the pictures. Payment is a listener of its own, added
 * after the closing one, and it refreshes the room's button.
 */
#include "views/UIDailyReward.h"

#include "controllers/GameController.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "inventory/InventoryController.h"
#include "ui/UIDefaultButton.h"

namespace {
constexpr int kDaysInWeek = 7;
constexpr engine::Color32 kWhite{255, 255, 255, 255};
}  // namespace

void UIDailyReward::AwakeAction() {
    InventoryController::OnDailyRewardAwailable.Add(this, &UIDailyReward::DisplayDailyReward);
    if (openButton) openButton->SetActive(false);
}

void UIDailyReward::OnDestroy() {
    InventoryController::OnDailyRewardAwailable.Remove(this, &UIDailyReward::DisplayDailyReward);
    UIAbstractView::OnDestroy();
}

InventoryController* UIDailyReward::Inventory() {
    // Looked up once and kept, which is why Pay can use inv directly after an opening.
    if (!inv && GameController::_) inv = GameController::_->Inventory();
    return inv;
}

void UIDailyReward::DisplayDailyReward(InventoryController* inventory) {
    inv = inventory;
    Open();
    RefreshOpenButton();
}

void UIDailyReward::Open() {
    InventoryController* inventory = Inventory();
    if (!inventory) {
        engine::Log::Error("UIDailyReward: no inventory to show the reward of");
        return;
    }
    // The streak may run past a week: 9 gives day 2, the third picture, and 7 starts over at day
    // 0.
    DisplayImagesForDay(inventory->GetDailyRewardStreek() % kDaysInWeek);
}

void UIDailyReward::Close() {
    DefaultClose();
}

void UIDailyReward::DisplayImagesForDay(int day) {
    // Every opening replaces the listeners, so that a click never pays twice.
    if (OkButton) {
        OkButton->onClick.RemoveAllListeners();
        // Removing all listeners also dropped those of the common button component, so it is asked
        // to add them again.
        if (auto* common = OkButton->GetComponent<UIDefaultButton>())
            common->AddDefaultListenersAgain();
        OkButton->onClick.AddListener([this] { Close(); });
    }
    DefaultOpen(Behaviour::OverCurrent);
    // Whether the reward is due is judged at opening: reopened after payment, OK just closes.
    InventoryController* inventory = Inventory();
    // Closing first, then paying: a day-7 style goes into its box with this view already shut.
    if (OkButton && inventory && !inventory->IsTodayDailyRewardReceived())
        OkButton->onClick.AddListener([this] { Pay(); });
    for (int j = 0; j < int(ImageDays.size()); ++j) {
        Reward& reward = ImageDays[std::size_t(j)];
        if (!reward.image) continue;
        // Back to white first, as an earlier opening may have greyed this picture.
        reward.image->color = kWhite;
        // With day 2, pictures 0 and 1 are inactive in white, 2 is active, and 3 to 6 are inactive
        // and grey.
        reward.image->sprite = j == day ? reward.active : reward.inactive;
        if (j > day) {
            const std::uint8_t grey = engine::Color::ToByte(kGreyedDay);
            reward.image->color = engine::Color32{grey, grey, grey, 255};
        }
    }
}

void UIDailyReward::Pay() {
    if (inv) inv->AddDailyReward();
    RefreshOpenButton();
}

void UIDailyReward::RefreshOpenButton() {
    if (!openButton) return;
    InventoryController* inventory = Inventory();
    openButton->SetActive(inventory && !inventory->IsTodayDailyRewardReceived());
}
