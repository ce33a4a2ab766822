#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;

// An on/off switch: a click flips it and tells the listeners the new value; its checkmark
// graphic is shown while it is on.
class Toggle final : public Selectable {
public:
    Graphic* graphic = nullptr;  // the checkmark
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Changes the value; listeners hear of it only when it really changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void ShowCheckmark();
    bool m_isOn = true;
};

}  // namespace engine::ui
