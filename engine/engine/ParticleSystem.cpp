/*
 * Spawns, moves and draws the particles of one effect from a shared preset. Each Update first ages
 * and moves the living particles, then emits new ones for the same span of time, and Render draws
 * what is left. Emission and simulation are separate: Stop ends the first, while the second goes
 * on until the particles' lives run out. Without a preset, Play, Emit, Update and Render do
 * nothing.
 */
#include "engine/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace engine {

namespace {
Vector2 Direction(float degrees) {
    float r = degrees * float(std::numbers::pi) / 180.0f;
    return {std::cos(r), std::sin(r)};
}
}  // namespace

void ParticleSystem::SetPreset(std::shared_ptr<const ParticlePreset> preset) {
    m_preset = std::move(preset);
    if (!m_preset) return;
    sortingOrder = m_preset->sortingOrder;
    playOnAwake = m_preset->playOnAwake;
}

bool ParticleSystem::LoadPreset(const std::string& name) {
    auto preset = ParticlePreset::Load(name);
    if (!preset) return false;
    SetPreset(std::move(preset));
    return true;
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Only emission blocks a restart: an effect that has finished its cycle but still has
    // particles alive can be played again, and those particles stay. Without a preset nothing
    // starts, so play-on-awake needs one set before Awake.
    if (m_emitting || !m_preset) return;
    m_playing = m_emitting = true;
    m_cycleTime = 0;
    m_rateCarry = 0;
}

void ParticleSystem::Stop() {
    m_playing = m_emitting = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!m_preset) return;
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Update() {
    if (!m_preset) return;
    // Moving comes before emitting, so particles born in this frame are first drawn at age 0,
    // where they started.
    Simulate(Time::deltaTime);
    if (m_emitting) EmitOver(Time::deltaTime);
    // Reached by effects that do not loop, once their last particle is gone; Stop clears both
    // flags itself.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

// Emission runs cycle by cycle, so a long frame still fires every burst it spans.
void ParticleSystem::EmitOver(float seconds) {
    const float duration = m_preset->duration;
    // Each pass covers the time up to the end of the cycle at most. With a duration of 1, a cycle
    // time of 0.9 and a looping frame of 0.3 s, it emits for 0.9 to 1, starts over at 0 and emits
    // for 0 to 0.2.
    while (seconds > 0 && m_emitting) {
        float step = std::min(seconds, duration - m_cycleTime);
        EmitSegment(m_cycleTime, m_cycleTime + step);
        m_cycleTime += step;
        seconds -= step;
        if (m_cycleTime < duration) break;
        if (m_preset->loop)
            m_cycleTime = 0;
        else
            m_emitting = false;
    }
}

void ParticleSystem::EmitSegment(float from, float to) {
    for (const ParticlePreset::Burst& burst : m_preset->bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    // Whole particles are emitted and the fraction is kept for later, so low rates work at any
    // frame rate. At a rate of 4 and frames of 0.1 s the carry goes 0.4, 0.8, 1.2; the third frame
    // emits one and keeps 0.2.
    m_rateCarry += m_preset->rate * (to - from);
    int due = int(std::floor(m_rateCarry));
    m_rateCarry -= float(due);
    Emit(due);
}

void ParticleSystem::Spawn() {
    const ParticlePreset& p = *m_preset;
    // Particles over the limit are dropped, not owed for later.
    if (int(m_particles.size()) >= p.maxParticles) return;
    Particle particle;
    // The square root spreads the starts evenly over the circle's area; a plain random radius
    // would crowd them at the centre. A draw of 0.25 gives half the radius, and the circle inside
    // that has a quarter of the area.
    float radius = p.shapeRadius * std::sqrt(Random::Value());
    particle.position = Direction(Random::Range(0.0f, 360.0f)) * radius;
    // World-space particles take the emitter's position once, at birth. For the others Render adds
    // it in each frame, so they follow the object.
    if (p.worldSpace) particle.position += transform().position();
    // The spread is split evenly around the direction: 90 with a spread of 30 gives angles from 75
    // to 105.
    float angle = p.direction + Random::Range(-p.spread / 2, p.spread / 2);
    particle.velocity = Direction(angle) * p.speed.Draw();
    particle.life = p.lifetime.Draw();
    particle.size = p.size.Draw();
    particle.rotation = p.rotation.Draw();
    particle.angularVelocity = p.angularVelocity.Draw();
    particle.sprite = Random::Range(0, int(p.sprites.size()));
    m_particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    for (Particle& p : m_particles) {
        p.age += seconds;
        // Velocity changes before position, so gravity already acts on this step's movement.
        // Swapping the two would alter the paths.
        p.velocity += m_preset->gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
}

// `t` is the fraction of life passed. Where the two fades overlap, the lower alpha wins. With a
// fadeOut of 0.3, a `t` of 0.85 gives 0.15 / 0.3, or 0.5.
float ParticleSystem::AlphaAt(float t) const {
    float alpha = 1;
    if (m_preset->fadeIn > 0 && t < m_preset->fadeIn) alpha = t / m_preset->fadeIn;
    if (m_preset->fadeOut > 0 && t > 1 - m_preset->fadeOut)
        alpha = std::min(alpha, (1 - t) / m_preset->fadeOut);
    return std::clamp(alpha, 0.0f, 1.0f);
}

void ParticleSystem::Render(const Camera& camera, Graphics& graphics) {
    if (!m_preset || m_particles.empty()) return;
    Vector2 origin = m_preset->worldSpace ? Vector2{} : transform().position();
    for (const Particle& p : m_particles)
        DrawParticle(p, origin, camera, graphics);
}

void ParticleSystem::DrawParticle(const Particle& p, Vector2 origin, const Camera& camera,
                                  Graphics& graphics) const {
    const Sprite& sprite = *m_preset->sprites[std::size_t(p.sprite)];
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // The size runs in a straight line from 1 to endSize times the drawn size: an endSize of 1.2
    // gives a factor of 1.1 at half of a life.
    float size = p.size * (1 + (m_preset->endSize - 1) * t) * camera.pixelsPerUnit();
    Vector2 pixels = sprite.pixelSize();
    float longSide = std::max(pixels.x, pixels.y);
    if (size <= 0 || longSide <= 0) return;
    Vector2 centre = camera.WorldToScreenPoint(origin + p.position);
    // The size sets the longer side and the other keeps the sprite's proportions: at 50 pixels, a
    // 200 x 100 sprite is drawn 50 x 25.
    SDL_FRect rect{0, 0, size * pixels.x / longSide, size * pixels.y / longSide};
    rect.x = centre.x - rect.w / 2;
    rect.y = centre.y - rect.h / 2;
    const Color& c = m_preset->color;
    SDL_Color tint{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                   Color::ToByte(c.a * AlphaAt(t))};
    if (tint.a > 0) sprite.Draw(graphics.renderer, rect, tint, false, -p.rotation);
}

}  // namespace engine
