#pragma once
#include <deque>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class AudioClip;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class AnimalSO;
class PetsRepo;
class RP_ScreenInteractionController;

// The runner's pet: one of the player's pets (or a random species), standing on the ground,
// jumping while the player holds the screen, blinking after a hit and falling over at the end.
class RP_PetController final : public engine::Component {
public:
    // Found on the pet's own object.
    engine::Animator* animator = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    // Set with the scene.
    RP_ScreenInteractionController* m_screenInteractionController = nullptr;
    PetsRepo* pets = nullptr;
    std::shared_ptr<engine::AudioClip> jumpSound;  // may be empty
    std::shared_ptr<engine::AudioClip> hitSound;   // may be empty

    float jumpForce = 250;             // newtons upwards, over one physics step
    float landingForce = 100;          // newtons downwards per unit of the world's speed
    double tapDelayTillTimestamp = 0;  // unix seconds: no jump before
    double m_nextBlinkTimstamp = 0;    // unix seconds: the next blink colour not before
    engine::Color m_TransparentColor{1, 1, 1, 0.5f};
    engine::Color m_NormalColor{1, 1, 1, 1};
    std::deque<engine::Color> m_BlinksQueue;
    bool isX_X = false;  // the pet has fallen over

    // Takes the body out of the physics while paused, and stops the pet's animation.
    void Pause(bool paused);
    // Pulls the pet down, the harder the faster the world runs.
    void ForcePetToGround(float speed);
    void Hit() { FillBlinksQueue(); }
    void SetX_X();
    void BlinkingAfterHit();
    void FillBlinksQueue();
    // The species to show: one of the pets in the room when it was left, or a random one when
    // no pet of the save is alive.
    std::shared_ptr<AnimalSO> RandomPet() const;
    void PlayHitSound() const;
    bool paused() const { return m_paused; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void JumpWhenTapped();
    void ShowSpecies(const AnimalSO& species);

    bool m_paused = false;
};
