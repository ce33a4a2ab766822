/*
 * Turns a JSON object into a particle preset, or into nullptr with one logged error. FromJson runs
 * the readers in turn over a preset that already holds its defaults, so a member left out keeps
 * its default; only the sprites are required. The readers report bad data by throwing, through
 * Fail or the JSON library, and FromJson alone catches it.
 */
#include "engine/ParticlePreset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResourceAsset.h"
#include "engine/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Callers rely on this not returning: they go on to use the value they have just checked.
[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// A range is [min, max] or a single number for a fixed value.
ParticlePreset::Range ReadRange(const json& data, const char* member,
                                ParticlePreset::Range fallback) {
    auto it = data.find(member);
    if (it == data.end()) return fallback;
    // A lone number becomes both ends, so 2 reads as [2, 2]. Elements of the wrong type make
    // get<float>() throw, which also rejects the preset.
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    if (!it->is_array() || it->size() != 2) Fail(std::string("'") + member + "' is not [min, max]");
    ParticlePreset::Range range{(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (range.max < range.min)
        Fail(std::string("'") + member + "' has its maximum below its minimum");
    return range;
}

Vector2 ReadVector(const json& data, const char* member, Vector2 fallback) {
    auto it = data.find(member);
    if (it == data.end()) return fallback;
    if (!it->is_array() || it->size() != 2) Fail(std::string("'") + member + "' is not [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color ReadColor(const json& data, const char* member, Color fallback) {
    auto it = data.find(member);
    if (it == data.end()) return fallback;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
        Fail(std::string("'") + member + "' is not a colour");
    // Three numbers mean an opaque colour: [1, 0, 0] gets an alpha of 1.
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
            it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

void ReadSprites(const json& data, ParticlePreset& preset) {
    auto it = data.find("sprites");
    if (it == data.end()) Fail("no sprites");
    // A sprite that does not load is skipped and the rest still make a usable preset. An empty
    // list is refused because each particle spawned picks its sprite from it.
    for (const json& name : *it)
        if (auto sprite = Resources::LoadSprite(name.get<std::string>()))
            preset.sprites.push_back(sprite);
    if (preset.sprites.empty()) Fail("none of its sprites loaded");
}

void ReadEmission(const json& data, ParticlePreset& p) {
    p.duration = data.value("duration", p.duration);
    // The emission loop in ParticleSystem moves on by at most one duration per pass. With a
    // duration of zero a looping effect would never use up its time and the loop would not end.
    if (p.duration <= 0) Fail("'duration' is not positive");
    p.loop = data.value("loop", p.loop);
    p.rate = data.value("rate", p.rate);
    if (auto it = data.find("bursts"); it != data.end())
        for (const json& b : *it)
            p.bursts.push_back({b.value("time", 0.0f), b.value("count", 0)});
    p.maxParticles = data.value("maxParticles", p.maxParticles);
    p.playOnAwake = data.value("playOnAwake", p.playOnAwake);
}

void ReadMotion(const json& data, ParticlePreset& p) {
    p.lifetime = ReadRange(data, "lifetime", p.lifetime);
    // Drawing divides a particle's age by its life, so a life must be above zero. Checking the
    // minimum is enough, since ReadRange has refused a maximum below it.
    if (p.lifetime.min <= 0) Fail("'lifetime' is not positive");
    p.speed = ReadRange(data, "speed", p.speed);
    p.direction = data.value("direction", p.direction);
    p.spread = data.value("spread", p.spread);
    p.rotation = ReadRange(data, "rotation", p.rotation);
    p.angularVelocity = ReadRange(data, "angularVelocity", p.angularVelocity);
    p.gravity = ReadVector(data, "gravity", p.gravity);
    p.shapeRadius = data.value("shapeRadius", p.shapeRadius);
    p.worldSpace = data.value("worldSpace", p.worldSpace);
}

void ReadLooks(const json& data, ParticlePreset& p) {
    p.size = ReadRange(data, "size", p.size);
    p.endSize = data.value("endSize", p.endSize);
    p.color = ReadColor(data, "color", p.color);
    p.fadeIn = data.value("fadeIn", p.fadeIn);
    p.fadeOut = data.value("fadeOut", p.fadeOut);
    p.sortingOrder = data.value("sortingOrder", p.sortingOrder);
}

}  // namespace

float ParticlePreset::Range::Draw() const {
    // A fixed value takes no number from the random sequence. Widening a range from [1, 1] to [1,
    // 2] therefore shifts the later draws of a seeded run.
    return min == max ? min : Random::Range(min, max);
}

std::shared_ptr<ParticlePreset> ParticlePreset::FromJson(const json& data,
                                                         const std::string& name) {
    auto preset = std::make_shared<ParticlePreset>();
    preset->name = name;
    // Covers both Fail and the JSON library's own exceptions, which derive from std::exception.
    // The half-read preset is dropped, so callers get a complete one or none.
    try {
        if (!data.is_object()) Fail("not a JSON object");
        ReadSprites(data, *preset);
        ReadEmission(data, *preset);
        ReadMotion(data, *preset);
        ReadLooks(data, *preset);
    } catch (const std::exception& e) {
        Log::Error("Unreadable asset: " + name + " (" + e.what() + ")");
        return nullptr;
    }
    return preset;
}

std::shared_ptr<const ParticlePreset> ParticlePreset::Load(const std::string& name) {
    return LoadContent<ParticlePreset>(name);
}

}  // namespace engine
