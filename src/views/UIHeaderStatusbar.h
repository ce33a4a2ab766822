#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}
class PetController;
class PetData;

// The header's need bars: food, happiness and hygiene of the pet the player last touched, each
// a green, orange or red bar whose width shows how full the need is.
class UIHeaderStatusbar final : public engine::Component {
public:
    static inline UIHeaderStatusbar* _ = nullptr;

    // Set with the scene.
    engine::GameObject* statusBar = nullptr;  // the panel of the three bars
    engine::ui::Image* foodMask = nullptr;    // clipping masks: their width shows the fill
    engine::ui::Image* happinesMask = nullptr;
    engine::ui::Image* hygieneMask = nullptr;
    engine::ui::Image* foodStatusBar = nullptr;  // the bars: their picture shows the colour
    engine::ui::Image* happinesStatusBar = nullptr;
    engine::ui::Image* hygieneStatusBar = nullptr;
    std::shared_ptr<engine::Sprite> needLineGreen;
    std::shared_ptr<engine::Sprite> needLineOrange;
    std::shared_ptr<engine::Sprite> needLineRed;

    // Full widths of the masks in canvas units, taken before the first frame.
    float foodStatusBarDefautSize = 0;
    float happinesStatusBarDefautSize = 0;
    float hygieneStatusBarDefautSize = 0;

    // The pet whose needs are shown; none until a pet is touched.
    PetController* focusedPet = nullptr;

    void ShowPetStats(PetController* pet) { focusedPet = pet; }
    void HidePetStats(PetController* pet);
    // Shows a record's three needs (fractions of the full need).
    void ShowNeeds(const PetData& pet);

    // Each takes a fraction of the full need, clamped to 0..1.
    void SetFoodProgressBarValue(float value);
    void SetHappinesProgressBarValue(float value);
    void SetHygieneProgressBarValue(float value);
    void SetCollorAccordingToValue(engine::ui::Image* bar, float value);
    // Green above 0.66, orange above 0.33, red otherwise.
    const std::shared_ptr<engine::Sprite>& PictureFor(float value) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetBar(engine::ui::Image* bar, engine::ui::Image* mask, float fullWidth, float value);
};
