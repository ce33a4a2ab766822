/*
 * Turns the JSON table of breeds into ready looks. FromJson takes each breed with its kind,
 * ParseLook merges the two into parts with tinted layers, links the parts by index and works out
 * the placing order. The helpers report bad data by throwing, and FromJson is the one place that
 * catches it, so a table is either read whole or refused.
 */
#include "pets/PetLooks.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/ResourceAsset.h"
#include "engine/Resources.h"

using nlohmann::json;

namespace {

constexpr const char* kShapesFolder = "Pets/Rig/";

engine::Color ParseColour(const std::string& hex) {
    // "#FF8000" gives red 1, green 128 / 255, about 0.5, and blue 0: the pairs start at characters
    // 1, 3 and 5. A pair that does not begin with a hex digit makes stoi throw.
    if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("bad colour '" + hex + "'");
    auto channel = [&](int at) { return float(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255; };
    return {channel(1), channel(3), channel(5), 1};
}

engine::Vector2 ParseVector(const json& data) {
    return {data.at(0).get<float>(), data.at(1).get<float>()};
}

// A layer names its shape and the breed colour it takes; an empty colour keeps the shape's own.
std::vector<PetLooks::Layer> ParseLayers(const json& data, const json& colours) {
    std::vector<PetLooks::Layer> layers;
    for (const json& entry : data) {
        const std::string shape = entry.at(0).get<std::string>();
        const std::string slot = entry.at(1).get<std::string>();
        PetLooks::Layer layer;
        layer.sprite = engine::Resources::LoadSprite(kShapesFolder + shape);
        if (!layer.sprite) throw std::runtime_error("no shape '" + shape + "'");
        if (!slot.empty()) layer.color = ParseColour(colours.at(slot).get<std::string>());
        layers.push_back(std::move(layer));
    }
    return layers;
}

// The part as the kind has it, or as the breed replaces it.
const json& PartData(const json& kind, const json& breed, const std::string& name) {
    // The name is tested first because a const json must not be indexed with a key it lacks. A
    // replacement stands for the whole part, so it needs its own place, size, pivot and parent.
    if (auto r = breed.find("replace"); r != breed.end() && r->contains(name)) return (*r)[name];
    return kind.at("parts").at(name);
}

PetLooks::Part ParsePart(const std::string& name, const json& data, const json& breed) {
    const json& colours = breed.at("colours");
    PetLooks::Part part;
    part.name = name;
    part.at = ParseVector(data.at("at"));
    part.size = data.at("size").get<float>();
    part.pivot = ParseVector(data.at("pivot"));
    part.rotation = data.value("rotation", 0.0f);
    part.mirror = data.value("mirror", false);
    const bool isLeg = name.rfind("leg", 0) == 0;
    // A breed's "legs" go to every part whose name starts with "leg" and win over the part's own
    // layers, even those of a replacement.
    const json& layers = isLeg && breed.contains("legs") ? breed["legs"] : data.at("layers");
    part.layers = ParseLayers(layers, colours);
    // Added layers go to the end of the list and so are drawn over the part's own, as markings on
    // the coat.
    if (auto add = breed.find("add"); add != breed.end() && add->contains(name)) {
        std::vector<PetLooks::Layer> more = ParseLayers((*add)[name], colours);
        part.layers.insert(part.layers.end(), more.begin(), more.end());
    }
    // A far-side part is drawn in the shade of the body.
    const float shade = data.value("shade", 1.0f);
    // Runs after the additions so that they are shaded too. A shade of 0.8 turns a channel of 0.5
    // into 0.4, and alpha is set to 1.
    for (PetLooks::Layer& layer : part.layers)
        layer.color = {layer.color.r * shade, layer.color.g * shade, layer.color.b * shade, 1};
    return part;
}

// Parts hang on parts drawn before or after them (a tail behind the body it grows from), so
// the order in which they are placed is worked out once: every parent before its children.
std::vector<int> PlacingOrder(const PetLooks::Look& look) {
    std::vector<int> order;
    std::vector<bool> placed(look.parts.size(), false);
    // Each pass places the parts whose parent is already placed. With a tail (0) on a body (1) and
    // a head (2) on the body, the first pass takes 1 and 2, the second takes 0, and the order is
    // 1, 2, 0.
    while (order.size() < look.parts.size()) {
        const std::size_t before = order.size();
        for (std::size_t i = 0; i < look.parts.size(); ++i) {
            const int parent = look.parts[i].parent;
            if (!placed[i] && (parent < 0 || placed[std::size_t(parent)])) {
                placed[i] = true;
                order.push_back(int(i));
            }
        }
        // A pass that places nothing means a cycle; without this check the loop would never end.
        if (order.size() == before) throw std::runtime_error("the parts hang on each other");
    }
    return order;
}

PetLooks::Look ParseLook(const json& kind, const json& breed) {
    PetLooks::Look look;
    // Parent names are kept aside and resolved once all parts exist, as a parent may come later in
    // the drawing order.
    std::vector<std::string> parents;
    for (const json& name : kind.at("order")) {
        const std::string partName = name.get<std::string>();
        const json& data = PartData(kind, breed, partName);
        look.parts.push_back(ParsePart(partName, data, breed));
        parents.push_back(data.at("parent").get<std::string>());
    }
    for (std::size_t i = 0; i < look.parts.size(); ++i) {
        // The part keeps its default parent, kFeet.
        if (parents[i] == "root") continue;
        if (parents[i] == "ground") {
            look.parts[i].parent = PetLooks::kGround;
            continue;
        }
        look.parts[i].parent = look.Find(parents[i]);
        if (look.parts[i].parent < 0)
            throw std::runtime_error("part '" + look.parts[i].name + "' hangs on no part '" +
                                     parents[i] + "'");
    }
    look.placingOrder = PlacingOrder(look);
    return look;
}

}  // namespace

int PetLooks::Look::Find(const std::string& part) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == part) return int(i);
    return -1;
}

std::shared_ptr<PetLooks> PetLooks::FromJson(const json& data, const std::string& name) {
    auto looks = std::make_shared<PetLooks>();
    try {
        for (const auto& [species, breed] : data.at("breeds").items()) {
            const std::string kind = breed.at("kind").get<std::string>();
            looks->m_looks[species] = ParseLook(data.at("kinds").at(kind), breed);
        }
    } catch (const std::exception& e) {
        // One bad breed refuses the whole table, so a caller gets no half-filled looks.
        engine::Log::Error("Unreadable asset: " + name + " (" + e.what() + ")");
        return nullptr;
    }
    return looks;
}

std::shared_ptr<const PetLooks> PetLooks::Shipped() {
    return engine::LoadContent<PetLooks>("Pets/Rig/looks");
}

// The result points into this table and is valid only as long as the table lives.
const PetLooks::Look* PetLooks::Find(const std::string& species) const {
    auto it = m_looks.find(species);
    return it == m_looks.end() ? nullptr : &it->second;
}
