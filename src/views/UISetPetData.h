#pragma once
#include <string>

#include "ui/UIAbstractView.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui
class AnimalSO;

// The adoption view: opens over the shelter when the player chooses a species, takes the new
// pet's name and sex, shows the price and buys the pet when the player confirms.
class UISetPetData final : public UIAbstractView {
public:
    static inline const std::string BREED_INFO_FORMAT = "BREED: {0}";
    // The longest name, in UTF-16 code units.
    static constexpr int kNameLimit = 10;

    // Set with the scene.
    engine::ui::Image* petImage = nullptr;
    engine::ui::InputField* petInput = nullptr;
    engine::ui::Text* petName = nullptr;  // the label the name field shows
    engine::ui::Text* breedInfo = nullptr;
    engine::ui::Toggle* isFemale = nullptr;    // on for a girl
    engine::ui::Button* confirmBuy = nullptr;  // its child label shows the price
    engine::ui::Image* coinImage = nullptr;
    engine::ui::Image* gemImage = nullptr;

    AnimalSO* _pet = nullptr;  // the species being adopted

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    // The player chose a species in the shelter.
    void StartBuy(AnimalSO* pet);
    // The name field changed; `label` is the text it shows.
    void UpdateName(engine::ui::Text* label);
    void ClickConfirmBuy();

protected:
    void OnDestroy() override;

private:
    bool HasName() const;
    void ShowPrice(const AnimalSO& pet);
    void ClearName();
};
