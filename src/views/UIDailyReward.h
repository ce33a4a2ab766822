#pragma once
#include <memory>
#include <vector>

#include "ui/UIAbstractView.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
class InventoryController;

// The seven-day login reward: seven day pictures, today's highlighted, the days before it as
// passed and the days after it greyed. It opens by itself when the main scene starts with
// today's reward unpaid; its OK button closes it and then, while the reward is due, pays it.
class UIDailyReward final : public UIAbstractView {
public:
    // One day of the week as the view shows it.
    struct Reward {
        engine::ui::Image* image = nullptr;        // the day's picture in the view
        std::shared_ptr<engine::Sprite> inactive;  // a day that is not today
        std::shared_ptr<engine::Sprite> active;    // today
    };

    static constexpr float kGreyedDay = 0.8f;  // tint of the days still to come

    // Set with the scene: the days in order, seven of them, and the confirm button.
    std::vector<Reward> ImageDays;
    engine::ui::Button* OkButton = nullptr;
    // The room's button that opens the view again while today's reward is due, so that a
    // player who closed it first (to adopt a first pet, say) can still claim it; may be none.
    engine::GameObject* openButton = nullptr;

    InventoryController* inv = nullptr;  // given by the event; the game's inventory otherwise

    void AwakeAction() override;
    // Shows today's day of the week.
    void Open() override;
    void Close() override;

    // Today's reward is due: keeps the inventory and opens.
    void DisplayDailyReward(InventoryController* inventory);
    // Arms the OK button, opens over the shown views and draws the days; `day` from 0 to 6.
    void DisplayImagesForDay(int day);

protected:
    void OnDestroy() override;

private:
    InventoryController* Inventory();
    void Pay();
    // The room's button is shown while today's reward is still to be paid.
    void RefreshOpenButton();
};
