#include "monetisation/UIIAPStore.h"

void UIIAPStore::AwakeAction() {
    OnNotEnoughMoney.Add(this, &UIIAPStore::Open);
}

void UIIAPStore::OnDestroy() {
    OnNotEnoughMoney.Remove(this, &UIIAPStore::Open);
    UIAbstractView::OnDestroy();
}

void UIIAPStore::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
}

void UIIAPStore::Close() {
    DefaultClose();
}
