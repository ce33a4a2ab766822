#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"
#include "ui/UIAbstractView.h"

namespace engine::ui {
class Button;
}
namespace platform {
struct ProductMetadata;
}
namespace YieldoraTool {
class Yieldora;
}

// The gem store: a rewarded advert for one gem and the five packs of gems and gold on sale,
// each button labelled with the store's price. It also opens by itself when the player lacks
// the gems to refill the play machine.
class UIIAPStore final : public UIAbstractView {
public:
    static inline const std::string PRICE = "{0} {1}";
    static inline const std::string ERROR = "N / A";

    // Asks the store to open for lack of gems. Subscriber: the store view.
    static inline engine::Event<> OnNotEnoughMoney;

    // Set with the scene; each button has its text label among its children.
    YieldoraTool::Yieldora* yieldora = nullptr;
    engine::ui::Button* buttonADS = nullptr;
    engine::ui::Button* button10Gem = nullptr;
    engine::ui::Button* button25Gem = nullptr;
    engine::ui::Button* button100Gem = nullptr;
    engine::ui::Button* button5kGold = nullptr;
    engine::ui::Button* button250Gem = nullptr;

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    void InitButtons();
    // Labels a product button with its price and makes `action` its one click handler; without
    // a set-up store the button reads "N / A" and cannot be pressed.
    void InitButton(engine::ui::Button* button, const platform::ProductMetadata* metadata,
                    std::function<void()> action);
    void ClearButton(engine::ui::Button* button);

    // The player lacks gems: the store opens in place of the views shown.
    static void NotEnoughMoney() { OnNotEnoughMoney.Invoke(); }

protected:
    void OnDestroy() override;
};
