#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {

class Sprite;

// How a particle effect looks and moves (hearts, soap bubbles, sleep z's, coins, a burst),
// loaded from JSON (assets/particles/*.json). Ranges are [min, max] drawn per particle:
//   { "sprites": ["art/red-heart"], "duration": 1, "loop": true, "rate": 4,
//     "bursts": [{"time": 0, "count": 10}], "maxParticles": 50,
//     "lifetime": [1, 1.5], "speed": [0.5, 1], "direction": 90, "spread": 30,  (degrees)
//     "size": [0.3, 0.5], "endSize": 1.2,        (multiplies the size at the end of a life)
//     "rotation": [-15, 15], "angularVelocity": [-30, 30], "gravity": [0, -2],
//     "color": [1, 1, 1, 1], "fadeIn": 0.1, "fadeOut": 0.3,  (fractions of a life)
//     "shapeRadius": 0.3, "worldSpace": false, "sortingOrder": 10, "playOnAwake": false }
class ParticlePreset {
public:
    struct Range {
        float min = 0;
        float max = 0;
        float Draw() const;  // uniform in [min, max], through engine::Random
    };
    struct Burst {
        float time = 0;  // seconds into a cycle
        int count = 0;
    };

    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;  // one drawn at random per particle
    float duration = 1;                            // seconds of one emission cycle
    bool loop = true;
    float rate = 0;  // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 100;
    Range lifetime{1, 1};    // seconds
    Range speed{1, 1};       // world units per second
    float direction = 90;    // degrees counter-clockwise from +x: 90 is up
    float spread = 0;        // degrees, the whole cone around the direction
    Range size{0.5f, 0.5f};  // world units
    float endSize = 1;
    Range rotation{0, 0};         // degrees
    Range angularVelocity{0, 0};  // degrees per second
    Vector2 gravity;              // world units per second squared
    Color color = Color::White();
    float fadeIn = 0;
    float fadeOut = 0;
    float shapeRadius = 0;    // world units: particles start anywhere in this circle
    bool worldSpace = false;  // false: particles move with the emitter's object
    int sortingOrder = 0;
    bool playOnAwake = false;

    // nullptr and an error naming the preset when it is malformed.
    static std::shared_ptr<ParticlePreset> FromJson(const nlohmann::json& data,
                                                    const std::string& name);
    // The preset asset of that name ("particles/hearts").
    static std::shared_ptr<const ParticlePreset> Load(const std::string& name);
};

}  // namespace engine
