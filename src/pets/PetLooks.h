#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {
class Sprite;
}

// How every breed is drawn: the cut-out parts of its kind (a cat's or a dog's body, head, ears,
// eyes, mouth, tail and legs, each one or more of our own SVG shapes), placed on a skeleton
// and tinted with the breed's colours, plus the breed's own markings and shapes. One set of
// white-and-grey shapes serves every breed of a kind; the colours come from the table
// (assets/Pets/Rig/looks.json).
class PetLooks {
public:
    // A part on the pet's feet moves with the whole pet (its hop, lying down); a part on the
    // ground (its shadow) stays on the floor under it.
    static constexpr int kFeet = -1;
    static constexpr int kGround = -2;

    // One shape of a part, tinted: white in the shape becomes the colour.
    struct Layer {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color;
    };
    // One part of the skeleton, in world units of an adult pet facing left.
    struct Part {
        std::string name;
        int parent = kFeet;                 // index of the part it hangs on, or kFeet, or kGround
        engine::Vector2 at;                 // where its pivot sits on its parent
        float size = 1;                     // the longer side of its shapes
        engine::Vector2 pivot{0.5f, 0.5f};  // 0..1 of the shape from its bottom left
        float rotation = 0;                 // degrees, counter-clockwise
        bool mirror = false;                // the right-hand twin of a left-hand part
        std::vector<Layer> layers;
    };
    struct Look {
        std::vector<Part> parts;        // in drawing order
        std::vector<int> placingOrder;  // indices of `parts`, every parent before its children
        int Find(const std::string& part) const;  // -1 when the look has no such part
    };

    static std::shared_ptr<PetLooks> FromJson(const nlohmann::json& data, const std::string& name);
    // The shipped table, loaded once.
    static std::shared_ptr<const PetLooks> Shipped();

    // The look of a species asset ("BlackCat"); nullptr when the table has none.
    const Look* Find(const std::string& species) const;

private:
    std::map<std::string, Look> m_looks;
};
