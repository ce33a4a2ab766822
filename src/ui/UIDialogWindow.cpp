/*
 * Shows the dialog over other views and renews its OK listeners for each use. Close drops them
 * all, so SetActionForButton must run again before the next opening.
 */
#include "ui/UIDialogWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIDefaultButton.h"

void UIDialogWindow::Open() {
    DefaultOpen(Behaviour::OverCurrent);
}

void UIDialogWindow::Close() {
    if (OkButton) OkButton->onClick.RemoveAllListeners();
    DefaultClose();
}

void UIDialogWindow::SetActionForButton(std::function<void()> action) {
    if (!OkButton) return;
    OkButton->onClick.RemoveAllListeners();
    // The removal above also took the click sound's listener; it is put back here.
    if (auto* common = OkButton->GetComponent<UIDefaultButton>())
        common->AddDefaultListenersAgain();
    OkButton->onClick.AddListener(std::move(action));
}

void UIDialogWindow::SetButtonInteractable(bool interactable) {
    if (OkButton) OkButton->interactable = interactable;
}

void UIDialogWindow::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (Image) Image->sprite = std::move(sprite);
}
