#pragma once
#include <functional>
#include <memory>

#include "ui/UIAbstractView.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// A small confirmation dialog with one picture and one OK button. It opens over the shown
// views; its OK action is set just before it opens and dropped when it closes.
class UIDialogWindow final : public UIAbstractView {
public:
    engine::ui::Image* Image = nullptr;      // for example the pet's picture
    engine::ui::Text* Text = nullptr;        // the dialog's text, set with the scene
    engine::ui::Button* OkButton = nullptr;  // the confirming button

    void AwakeAction() override {}
    void Open() override;
    void Close() override;

    // Makes `action` the only thing OK does (besides its click sound).
    void SetActionForButton(std::function<void()> action);
    void SetButtonInteractable(bool interactable);
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
};
