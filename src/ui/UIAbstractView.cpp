#include "ui/UIAbstractView.h"

#include "core/IGameController.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

void UIAbstractView::Awake() {
    if (isClosingViewBackground) MakeBackgroundCloseTheView();
    gameObject().SetActive(false);
    AwakeAction();
    isViewDisplayed = gameObject().activeSelf();
}

void UIAbstractView::OnDestroy() {
    // A view that goes with its scene while open would leave the back key calling a view that
    // no longer exists: take back every subscription it still holds.
    while (m_backButtonSubscriptions > 0)
        UnsubscribeCloseFromBackButton();
}

void UIAbstractView::MakeBackgroundCloseTheView() {
    auto* background = GetComponent<engine::ui::Button>();
    if (!background) background = gameObject().AddComponent<engine::ui::Button>();
    background->onClick.RemoveAllListeners();
    background->onClick.AddListener([this] { Close(); });
}

void UIAbstractView::OpenClose() {
    if (gameObject().activeSelf()) {
        isViewDisplayed = true;
        Close();
    } else {
        isViewDisplayed = false;
        Open();
    }
}

void UIAbstractView::DefaultOpen(Behaviour behaviour) {
    if (behaviour == Behaviour::InsteadOfCurrent) CloseAllWindows();
    isViewDisplayed = true;
    gameObject().SetActive(true);
    if (IGameController::_) SubscribeCloseToBackButton();
}

void UIAbstractView::DefaultClose() {
    isViewDisplayed = false;
    if (IGameController::_) UnsubscribeCloseFromBackButton();
    gameObject().SetActive(false);
}

void UIAbstractView::CloseAllWindows() {
    for (UIAbstractView* view : scene().FindObjectsOfType<UIAbstractView>()) {
        // A view closed by an earlier one's Close() in this loop is not closed twice.
        if (!view->enabled() || !view->gameObject().activeInHierarchy()) continue;
        engine::Log::Info("Close " + view->gameObject().name());
        view->Close();
    }
}

void UIAbstractView::SubscribeCloseToBackButton() {
    IGameController::OnBackButton.Add(this, &UIAbstractView::Close);
    ++m_backButtonSubscriptions;
}

void UIAbstractView::UnsubscribeCloseFromBackButton() {
    if (m_backButtonSubscriptions == 0) return;
    IGameController::OnBackButton.Remove(this, &UIAbstractView::Close);
    --m_backButtonSubscriptions;
}
