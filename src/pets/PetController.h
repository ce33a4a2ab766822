#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/InteractableComponent.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class AnimalSO;
class MovementController;
class PetAge;
class PetData;
class PetFood;
class PetHappines;
class PetHygiene;
class PetRig;
class PetSleep;
class PetX_X;

// One pet standing in the room: binds its record to the visible object, runs its needs every
// frame in a fixed order, counts its droppings, lets it lie down now and then, answers the
// player's presses and schedules its notifications through the pets manager.
class PetController final : public InteractableComponent {
public:
    // Picks, from a record, the deadline (unix seconds) a notification is aimed at.
    using DeadlineSelector = std::function<double(const PetData&)>;

    // A press on the pet began. Nobody in the game listens.
    static inline engine::Event<PetController*> OnInteractionStart;
    // Every frame of a press on the pet: the header, the pet book and the camera listen.
    static inline engine::Event<PetController*> OnInteractionInProgress;
    // A dead pet was acknowledged, or the pet's object is destroyed.
    static inline engine::Event<PetController*> OnPetRemovedFromFlat;

    // Set on the template.
    engine::GameObject* foodAnimation = nullptr;  // the meal, shown while the pet eats
    engine::ParticleSystem* addCoinAnimation = nullptr;
    engine::ParticleSystem* bublesAnimation = nullptr;
    engine::ParticleSystem* heartsAnimation = nullptr;
    engine::ParticleSystem* zzzAnimation = nullptr;
    // The pet drawn as its breed's puppet; the one on the same object unless set. Mirrored
    // when lying or walking right.
    PetRig* petRig = nullptr;
    // The pet's sounds, set on the template: its happy voice when stroking begins, by kind
    // (it becomes the pet's interaction sound), the splash when washing begins, the meal.
    std::shared_ptr<engine::AudioClip> catSound, dogSound, washSound, eatSound;

    std::shared_ptr<PetData> Data;  // shared with the inventory
    MovementController* Move = nullptr;
    std::unique_ptr<PetAge> Age;
    std::unique_ptr<PetFood> Food;
    std::unique_ptr<PetHappines> Happines;
    std::unique_ptr<PetHygiene> Hygiene;
    std::unique_ptr<PetSleep> Sleep;
    std::unique_ptr<PetX_X> Life;
    engine::Animator* PetAnimator = nullptr;
    AnimalSO* SObj = nullptr;  // the species
    double Now = 0;            // unix seconds at the start of the pet's current frame

    PetController();
    ~PetController() override;

    // The action delay has run out and the pet is neither dead nor asleep.
    bool IsActionAllowed() const;
    // Not dead, not asleep, not eating, not being stroked or washed.
    bool IsMovementAllowed() const;

    // Binds the record and shows the pet; called once by the pets manager.
    void InitPet(std::shared_ptr<PetData> petData);
    // Brings a revived pet back: age kept, needs empty, 25 hours to live.
    PetController& Resurect(double x_xDuration);
    // The player has seen the dead pet: it leaves the room.
    void X_XInformed();
    // True while the pet's object is being taken out of the room, during the removal notice
    // it raises last; the object is gone right after.
    bool IsLeavingRoom() const { return m_leavingRoom; }

    // The four notifications of this pet, each postponed by `postpone` seconds.
    void SchedulePetNotifications(double postpone);
    // Hands one notification to the pets manager, which aims it at the nearest pet.
    void ScheduleNotification(const std::string& state, DeadlineSelector orderBy,
                              const std::string& text, double postpone);
    void RebootActionDelayCounter();
    // One frame's worth of care towards gold; plays the coin effect when a coin is paid.
    void GetCoinForAction();
    void MakeAPoo();
    void CheckShouldRemovePet();
    // A meal has begun.
    void PlayEatSound();

    void InteractionStart() override;
    void InteractionInProgress() override;
    void InteractionEnd() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine AbleToLie();
    void ChooseLyingPose();
    void CareFrame(bool isInteraction);

    float m_ActionDelayCounter = 0;  // s; only its sign is read
    float isLying = 0;               // the lying pose last chosen, 0 or 1
    bool m_leavingRoom = false;
};
