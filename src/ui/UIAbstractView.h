#pragma once
#include "engine/Component.h"

// The base of every screen and pop-up of the interface, on the view's root panel. A view opens
// either instead of whatever is shown or over it; a tap on its background and the back key
// close it.
class UIAbstractView : public engine::Component {
public:
    enum class Behaviour : int {
        InsteadOfCurrent = 0,  // close every shown view, then show this one
        OverCurrent = 1,       // show this one on top, leave the others
    };

    // The root panel works as a button that closes the view (set before the view is created).
    bool isClosingViewBackground = true;
    // Whether the view is shown.
    bool isViewDisplayed = false;

    // Set-up of the concrete view, once, when the view is created.
    virtual void AwakeAction() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;

    // Closes the view when its panel is shown, opens it otherwise.
    void OpenClose();
    // Each view's Open() and Close() end with these.
    void DefaultOpen(Behaviour behaviour);
    void DefaultClose();
    // Closes every shown view, this one included when it is shown.
    void CloseAllWindows();

protected:
    void Awake() override;
    // A subclass that overrides this calls it at its end.
    void OnDestroy() override;

    // The back key closes the view: one subscription per call; DefaultClose removes one.
    void SubscribeCloseToBackButton();
    void UnsubscribeCloseFromBackButton();

private:
    void MakeBackgroundCloseTheView();

    int m_backButtonSubscriptions = 0;
};
