#include "ui/UIDialogWindow.h"

#include "engine/GameObject.h"
#include "ui/UIControls.h"
#include "ui/UIDefaultButton.h"

void UIDialogWindow::Open() {
    DefaultOpen(Behaviour::OverCurrent);
}

void UIDialogWindow::Close() {
    if (OkButton) OkButton->RemoveAllListeners();
    DefaultClose();
}

void UIDialogWindow::SetActionForButton(std::function<void()> action) {
    if (!OkButton) return;
    OkButton->RemoveAllListeners();
    if (auto* common = OkButton->buttonObject().GetComponent<UIDefaultButton>())
        common->AddDefaultListenersAgain();
    OkButton->AddListener(std::move(action));
}

void UIDialogWindow::SetButtonInteractable(bool interactable) {
    if (OkButton) OkButton->SetInteractable(interactable);
}

void UIDialogWindow::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (Image) Image->SetSprite(std::move(sprite));
}
