#pragma once
#include "engine/Event.h"
#include "ui/UIAbstractView.h"

// The gem store: a rewarded advert for one gem and the five packs of gems and gold on sale.
// It also opens by itself when the player lacks the gems to refill the play machine.
class UIIAPStore final : public UIAbstractView {
public:
    // Asks the store to open for lack of gems. Subscriber: the store view.
    static inline engine::Event<> OnNotEnoughMoney;

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    // The player lacks gems: the store opens in place of the views shown.
    static void NotEnoughMoney() { OnNotEnoughMoney.Invoke(); }

protected:
    void OnDestroy() override;
};
