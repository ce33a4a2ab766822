/*
 * Opens a small view over the current one when an item container reports its style boxed, and
 * closes it from the OK button.
 */
#include "views/UINewItemView.h"

#include "engine/ui/Button.h"
#include "ui/UIDefaultButton.h"

void UINewItemView::AwakeAction() {
    ItemsController::ItemDataContainer::OnBox.Add(this, &UINewItemView::OnItemReceived);
}

void UINewItemView::OnDestroy() {
    ItemsController::ItemDataContainer::OnBox.Remove(this, &UINewItemView::OnItemReceived);
    UIAbstractView::OnDestroy();
}

void UINewItemView::OnItemReceived(ItemsController::ItemDataContainer* /*item*/) {
    Open();
}

void UINewItemView::Open() {
    // A second item may arrive while the view is still open; clearing first leaves one Close
    // listener on the button instead of two.
    ClearOkButton();
    if (OkButton) OkButton->onClick.AddListener([this] { Close(); });
    DefaultOpen(Behaviour::OverCurrent);
}

void UINewItemView::Close() {
    ClearOkButton();
    DefaultClose();
}

// The button keeps its click sound through every change of its listeners.
void UINewItemView::ClearOkButton() {
    if (!OkButton) return;
    OkButton->onClick.RemoveAllListeners();
    if (auto* common = OkButton->GetComponent<UIDefaultButton>())
        common->AddDefaultListenersAgain();
}
