/*
 * Chooses the pet's species, then drives its jumps, blinking and animation. Start picks the
 * species and loads its picture and animator; after that Update polls the screen for a press,
 * matches the animation to the ground state and plays one step of the blink queue. The game
 * controller calls in from outside to pull the pet down, pause it, start the blinking or lay it
 * down. The paused and isX_X flags both block jumping.
 */
#include "minigames/runner/RP_PetController.h"

#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "core/AnimalSO.h"
#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/PetsRepo.h"
#include "core/TimeUtils.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "minigames/runner/RP_Data.h"
#include "minigames/runner/RP_ScreenInteractionController.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "pets/PetsManager.h"

namespace {

// The runner's sounds go through the scene's sound effects player, which follows the player's
// sound switch; a scene without one stays silent.
void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && SoundsController::_) SoundsController::_->PlayGivenSound(clip);
}

// Returns an empty list when there is no save or no player data, which RandomPet takes as no
// living pets.
std::vector<std::shared_ptr<PetData>> LivingPetsOfTheSave() {
    std::vector<std::shared_ptr<PetData>> living;
    std::shared_ptr<GameSaveData> save = Save::LoadGame();
    if (!save || !save->playerData) return living;
    for (const auto& pet : save->playerData->inventoryPets)
        if (pet && !pet->IsX_X) living.push_back(pet);
    return living;
}

// The list must not be empty: RandomPet checks this before each call.
template <class T>
const T& Pick(const std::vector<T>& from) {
    return from[std::size_t(engine::Random::Range(0, int(from.size())))];
}

}  // namespace

void RP_PetController::Awake() {
    animator = GetComponent<engine::Animator>();
    rb = GetComponent<engine::Rigidbody2D>();
    sr = GetComponent<engine::SpriteRenderer>();
    m_BlinksQueue.clear();
}

void RP_PetController::Start() {
    if (std::shared_ptr<AnimalSO> species = RandomPet()) ShowSpecies(*species);
    if (animator) animator->SetEnabled(true);
    if (sr) sr->SetEnabled(true);
}

std::shared_ptr<AnimalSO> RP_PetController::RandomPet() const {
    if (!pets) return nullptr;
    std::vector<std::shared_ptr<AnimalSO>> all = pets->CatsList;
    all.insert(all.end(), pets->DogsList.begin(), pets->DogsList.end());
    // Gives null when the repository lists no species, and Start then leaves the pet's look as it
    // is.
    auto anySpecies = [&all] { return all.empty() ? nullptr : Pick(all); };
    std::vector<std::shared_ptr<PetData>> living = LivingPetsOfTheSave();
    if (living.empty()) return anySpecies();
    // The room's pets are known once the room has been shown; a game started straight into
    // the runner takes the living pets of the save instead.
    std::vector<std::shared_ptr<PetData>> inRoom = PetsManager::PetsOnSceneWhenLeft();
    if (inRoom.empty()) inRoom = living;
    // The chosen pet is matched to its species by name; a name missing from the dictionary falls
    // back to a random species.
    auto it = pets->itemsDictionary.find(Pick(inRoom)->AnilalSOName);
    return it != pets->itemsDictionary.end() ? it->second : anySpecies();
}

void RP_PetController::ShowSpecies(const AnimalSO& species) {
    if (sr) sr->sprite = engine::Resources::LoadSprite(species.itemImage);
    if (!animator) return;
    animator->SetController(engine::AnimatorController::Load(species.Age2AnimalAnimator));
    // The pet runs on the spot: the walking animation plays while it stands on the ground.
    animator->SetFloat(ConstAnimation::moveX, 1);
}

void RP_PetController::Update() {
    JumpWhenTapped();
    const bool standing = rb && rb->velocity().y == 0;
    // Set again every frame, so the animation comes back by itself after a landing or a resume.
    if (animator) animator->SetEnabled(standing && !m_paused);
    BlinkingAfterHit();
}

void RP_PetController::JumpWhenTapped() {
    if (!rb || !m_screenInteractionController || isX_X || m_paused) return;
    if (!m_screenInteractionController->IsPlayerTapOnScreen()) return;
    const double now = TimeUtils::Now();
    // A held press counts as a tap in every frame, so the pet jumps again after landing. The
    // velocity test refuses a jump in the air; the time stamp refuses a second push while the
    // velocity may still read 0 just after the first.
    if (rb->velocity().y != 0 || !(tapDelayTillTimestamp < now)) return;
    rb->AddForce({0, jumpForce});
    tapDelayTillTimestamp = now + GameConfigRepo::_01sec;
    PlaySound(jumpSound);
}

void RP_PetController::ForcePetToGround(float speed) {
    // With a landingForce of 100, speed 2 pulls with 200 newtons and speed 0 not at all. DoHit
    // calls this before LooseGame clears the speed, so the last hit still brings the pet down.
    if (rb) rb->AddForce({0, -landingForce * speed});
}

void RP_PetController::Pause(bool paused) {
    m_paused = paused;
    if (rb) rb->SetSimulated(!paused);
    // Stops the animation at once instead of at the next Update, which then keeps it off while
    // m_paused is set.
    if (paused && animator) animator->SetEnabled(false);
}

void RP_PetController::SetX_X() {
    isX_X = true;
    if (!animator) return;
    animator->SetFloat(ConstAnimation::moveX, 0);
    animator->SetFloat(ConstAnimation::isLying, 1);
}

void RP_PetController::FillBlinksQueue() {
    // A new hit restarts the blinking instead of adding to what is left of the last one.
    m_BlinksQueue.clear();
    // Each round adds a transparent and a normal colour, in that order, so the pet ends up opaque.
    // If HIT_BLINKS were 3, the queue would hold 8 colours.
    for (int i = 0; i < RP_Data::HIT_BLINKS + 1; ++i) {
        m_BlinksQueue.push_back(m_TransparentColor);
        m_BlinksQueue.push_back(m_NormalColor);
    }
}

void RP_PetController::BlinkingAfterHit() {
    const double now = TimeUtils::Now();
    // At most one colour is taken per call, and the next waits until _01sec has passed, so the
    // blinking does not depend on the frame rate.
    if (m_BlinksQueue.empty() || !(m_nextBlinkTimstamp < now)) return;
    if (sr) sr->color = m_BlinksQueue.front();
    m_BlinksQueue.pop_front();
    m_nextBlinkTimstamp = now + GameConfigRepo::_01sec;
}

void RP_PetController::PlayHitSound() const {
    PlaySound(hitSound);
}
