#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class PetController;

// The speech bubble over a pet with its most urgent need: hunger before happiness before
// hygiene, each with its own icon. A dead or sleeping pet has no bubble.
class PetDialogController final : public engine::Component {
public:
    enum class Need { No = 0, Love = 1, Hygiene = 2, Food = 3 };

    // A need shows below this level: 0.33 as the single-precision value it was set as.
    static constexpr double kNeedThreshold = double(0.33f);

    // Set on the template.
    std::shared_ptr<engine::Sprite> loveNeed;
    std::shared_ptr<engine::Sprite> hygieneNeed;
    std::shared_ptr<engine::Sprite> foodNeed;
    engine::GameObject* needsCloud = nullptr;     // the bubble
    engine::SpriteRenderer* needImage = nullptr;  // the icon inside it

    PetController* pet = nullptr;  // on the same object

    void DisplayNeeds();
    void DisplayNeed(Need need);
    // The need the bubble shows; No while it is hidden.
    Need shownNeed() const { return m_shown; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceOverHead();

    Need m_shown = Need::No;
};
