#pragma once
#include "room/ItemsController.h"
#include "ui/UIAbstractView.h"

namespace engine::ui {
class Button;
}

// A small announcement over the room whenever a new furniture style has gone into a delivery
// box. It shows fixed content only: which piece of furniture it is, the box in the room tells.
class UINewItemView final : public UIAbstractView {
public:
    engine::ui::Button* OkButton = nullptr;  // set with the scene; closes the view

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    // A style went into its box: the view opens.
    void OnItemReceived(ItemsController::ItemDataContainer* item);

protected:
    void OnDestroy() override;

private:
    void ClearOkButton();
};
