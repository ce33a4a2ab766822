#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ParticlePreset.h"
#include "engine/Renderer.h"

namespace engine {

// A particle effect on an object (hearts over a stroked pet, bubbles in the bath, sleep z's,
// coins, a burst), played from a preset and drawn as sprites. Its particles move in game time
// and draw their randomness from engine::Random, so seeded runs repeat.
class ParticleSystem final : public Renderer {
public:
    // Takes a preset (with its sorting order and play-on-awake); the particles alive stay.
    void SetPreset(std::shared_ptr<const ParticlePreset> preset);
    // Loads a preset by name ("particles/hearts"); false (logged) when it cannot be loaded.
    bool LoadPreset(const std::string& name);
    const std::shared_ptr<const ParticlePreset>& preset() const { return m_preset; }
    bool playOnAwake = false;

    // Starts emitting from the start of a cycle; a playing effect goes on as it is.
    void Play();
    // Stops emitting; the particles alive play out.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emits particles now, playing or not.
    void Emit(int count);

    // From Play until Stop, or, for an effect that does not loop, until its cycle has ended
    // and its last particle is gone.
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return int(m_particles.size()); }

    void Render(const Camera& camera, Graphics& graphics) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;  // world units: from the emitter, or in the world with worldSpace
        Vector2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        int sprite = 0;
    };
    void EmitOver(float seconds);
    void EmitSegment(float from, float to);
    void Spawn();
    void Simulate(float seconds);
    float AlphaAt(float lifeFraction) const;
    void DrawParticle(const Particle& p, Vector2 origin, const Camera& camera,
                      Graphics& graphics) const;

    std::shared_ptr<const ParticlePreset> m_preset;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_cycleTime = 0;  // seconds into the current emission cycle
    float m_rateCarry = 0;  // the fraction of a particle owed by the rate
};

}  // namespace engine
