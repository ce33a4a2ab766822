#include "pets/PetVisuals.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "pets/PetRig.h"

void PetVisuals::Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

void PetVisuals::Stop(engine::ParticleSystem* effect) {
    if (effect) effect->Stop();
}

bool PetVisuals::IsPlaying(const engine::ParticleSystem* effect) {
    return effect && effect->isPlaying();
}

namespace {
// An animator before its first controller (a pet before its age stage is set) has no
// parameters yet: there is nothing to set or read.
bool Runs(const engine::Animator* animator) {
    return animator && animator->controller();
}
}  // namespace

void PetVisuals::SetBool(engine::Animator* animator, const std::string& name, bool value) {
    if (Runs(animator)) animator->SetBool(name, value);
}

bool PetVisuals::GetBool(const engine::Animator* animator, const std::string& name) {
    return Runs(animator) && animator->GetBool(name);
}

void PetVisuals::SetFloat(engine::Animator* animator, const std::string& name, float value) {
    if (Runs(animator)) animator->SetFloat(name, value);
}

void PetVisuals::SetBool(engine::Animator* animator, engine::AnimatorParameter& parameter,
                         bool value) {
    if (Runs(animator)) animator->SetBool(parameter, value);
}

void PetVisuals::SetFloat(engine::Animator* animator, engine::AnimatorParameter& parameter,
                          float value) {
    if (Runs(animator)) animator->SetFloat(parameter, value);
}

void PetVisuals::SetTrigger(engine::Animator* animator, const std::string& name) {
    if (Runs(animator)) animator->SetTrigger(name);
}

// Giving a controller restarts the animator even when it already runs that one, as the pets'
// age stage expects. A controller that cannot be loaded (logged by the loader) changes nothing.
void PetVisuals::SetController(engine::Animator* animator, const std::string& controller) {
    if (!animator) return;
    auto loaded = engine::AnimatorController::Load(controller);
    if (!loaded) return;
    if (animator->controller() == loaded)
        animator->Rebind();
    else
        animator->SetController(std::move(loaded));
}

void PetVisuals::SetFlipX(engine::SpriteRenderer* renderer, bool flip) {
    if (renderer) renderer->flipX = flip;
}

void PetVisuals::SetFlipX(PetRig* rig, bool flip) {
    if (rig) rig->flipX = flip;
}

void PetVisuals::SetSprite(engine::SpriteRenderer* renderer, const std::string& picture) {
    if (renderer) renderer->sprite = engine::Resources::LoadSprite(picture);
}
