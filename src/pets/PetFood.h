#pragma once
#include <memory>

namespace engine {
class GameObject;
}
class FoodItemSO;
class PetController;

// A pet's hunger: meals push its hunger deadline later, and the meal is shown at the pet.
class PetFood {
public:
    // `animation`: the meal object of the pet's template, shown while it eats (may be null).
    static std::unique_ptr<PetFood> Get(PetController& pet, engine::GameObject* animation);
    PetFood(PetController& pet, engine::GameObject* animation);

    // A meal is going on (it lasts feedingAnimationDuration).
    bool IsEating() const;
    // The pet eats the food: false when it is for the other kind of pet or the pet refuses.
    bool Feed(const FoodItemSO& food);
    // The meal itself, filling `foodValueMultiplyer` of a full meal.
    bool FeedTheFood(float foodValueMultiplyer);
    void CheckValue();
    // Pushes the hunger deadline later by the seconds just slept.
    void IncreaseValue(double seconds);
    void ResetValue();
    void ScheduleNotifiction(double postponeSeconds);
    // Hides the meal once it has been eaten.
    void PlayAnimation();
    // The meal appears at the tapped point, a little lower.
    void SetFoodAnimationPosition();

    engine::GameObject* animationObject() const { return m_Animation; }

private:
    PetController& m_Pet;
    engine::GameObject* m_Animation;
    double m_EatingTillTimeStamp = 0;  // unix seconds
};
