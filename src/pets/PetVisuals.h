#pragma once
#include <string>

namespace engine {
class Animator;
class AnimatorParameter;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class PetRig;

// The calls a pet's life makes on its pictures, poses and effects. A pet built without one of
// them (a test pet, a template still missing a part) simply skips it.
class PetVisuals {
public:
    static void Play(engine::ParticleSystem* effect);
    static void Stop(engine::ParticleSystem* effect);
    static bool IsPlaying(const engine::ParticleSystem* effect);

    static void SetBool(engine::Animator* animator, const std::string& name, bool value);
    static bool GetBool(const engine::Animator* animator, const std::string& name);
    static void SetFloat(engine::Animator* animator, const std::string& name, float value);
    // For the parameters set in every frame.
    static void SetBool(engine::Animator* animator, engine::AnimatorParameter& parameter,
                        bool value);
    static void SetFloat(engine::Animator* animator, engine::AnimatorParameter& parameter,
                         float value);
    static void SetTrigger(engine::Animator* animator, const std::string& name);
    // Gives the animator another controller asset by name; this restarts it.
    static void SetController(engine::Animator* animator, const std::string& controller);

    static void SetFlipX(engine::SpriteRenderer* renderer, bool flip);
    static void SetFlipX(PetRig* rig, bool flip);
    // Shows a picture asset by name ("art/black-cat").
    static void SetSprite(engine::SpriteRenderer* renderer, const std::string& picture);
};
