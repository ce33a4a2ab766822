#pragma once
#include "engine/Component.h"

namespace engine::ui {
class Text;
}

// The header's purse: the player's gold and gems, refreshed every frame from the inventory.
class UIHeaderMoney final : public engine::Component {
public:
    static inline UIHeaderMoney* _ = nullptr;

    engine::ui::Text* goldText = nullptr;  // set with the scene
    engine::ui::Text* gemsText = nullptr;

    void ShowMoney();

protected:
    void Awake() override { _ = this; }
    void Update() override { ShowMoney(); }
    void OnDestroy() override;
};
