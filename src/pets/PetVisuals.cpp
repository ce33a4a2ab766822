#include "pets/PetVisuals.h"

// The drawing side of the engine is still to come: until then no pet has an animator, a
// sprite renderer or an effect, and every call below has nothing to act on.

void PetVisuals::Play(engine::ParticleSystem*) {}
void PetVisuals::Stop(engine::ParticleSystem*) {}
bool PetVisuals::IsPlaying(const engine::ParticleSystem*) {
    return false;
}

void PetVisuals::SetBool(engine::Animator*, const std::string&, bool) {}
bool PetVisuals::GetBool(const engine::Animator*, const std::string&) {
    return false;
}
void PetVisuals::SetFloat(engine::Animator*, const std::string&, float) {}
void PetVisuals::SetTrigger(engine::Animator*, const std::string&) {}
void PetVisuals::SetController(engine::Animator*, const std::string&) {}

void PetVisuals::SetFlipX(engine::SpriteRenderer*, bool) {}
