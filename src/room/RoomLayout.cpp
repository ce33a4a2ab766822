/*
 * Turns the layout's JSON into a RoomLayout and checks it on the way: the first bad field is
 * logged and thrown as a ContentError with its full path, so a half-read layout never reaches the
 * room. Nested Readers carry that path down while the Read functions fill one part each. The order
 * of reading matters: the bands are checked against the width, and spots and decor turn layer
 * names into the numbers read before them.
 */
#include "room/RoomLayout.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/ContentLibrary.h"
#include "engine/Log.h"
#include "engine/ResourceAsset.h"

namespace {

// The fixtures the scene builds itself; a piece of furniture may be left out (it stands at
// "NewFurniture"), these may not.
constexpr const char* kRequiredSpots[] = {"Window", "Fridge",      "Bath",
                                          "AdsTV",  "PlayMachine", "NewFurniture"};

// Logs first, so the reason is on record even if a caller catches the error. With the problem
// "'width' is missing" the message is: The room's layout room/layout.json 'width' is missing.
[[noreturn]] void Fail(const std::string& asset, const std::string& problem) {
    std::string message = "The room's layout " + asset + ".json " + problem;
    engine::Log::Error(message);
    throw ContentError(message);
}

// Reads the fields of one JSON object of the layout, naming the field's whole path in errors.
class Reader {
public:
    // The reader keeps a reference to the JSON, not a copy, so the parsed document must outlive it
    // and every reader made from it.
    Reader(const nlohmann::json& json, std::string asset, std::string path)
        : m_json(json), m_asset(std::move(asset)), m_path(std::move(path)) {
        if (!m_json.is_object()) Fail(m_asset, Where("") + "must be a JSON object");
    }

    const nlohmann::json& Member(const char* field) const {
        auto it = m_json.find(field);
        if (it == m_json.end()) Fail(m_asset, Where(field) + "is missing");
        return *it;
    }
    // The nested reader's path grows by the field: "Bath" read from the reader of "spots" reports
    // its errors under "spots.Bath".
    Reader Object(const char* field) const { return {Member(field), m_asset, Path(field)}; }
    // Whole numbers are accepted as well as fractions. The negated less-than also refuses a NaN,
    // for which a plain "too large" test would be false.
    float Number(const char* field) const {
        const nlohmann::json& v = Member(field);
        // Room sizes are small: a number past this is a typo, not a room.
        if (!v.is_number() || !(std::fabs(v.get<double>()) < 1e6))
            Fail(m_asset, Where(field) + "must be a number");
        return v.get<float>();
    }
    // A value written 3.0 is refused, because the parser holds it as a float. The range is
    // compared as long long before narrowing, so 3000000000 is an error instead of a wrapped int.
    int Whole(const char* field) const {
        const nlohmann::json& v = Member(field);
        if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
            v.get<long long>() > std::numeric_limits<int>::max())
            Fail(m_asset, Where(field) + "must be a whole number");
        return v.get<int>();
    }
    std::string Text(const char* field) const {
        const nlohmann::json& v = Member(field);
        if (!v.is_string()) Fail(m_asset, Where(field) + "must be a text");
        return v.get<std::string>();
    }
    void Check(bool ok, const char* field, const std::string& problem) const {
        if (!ok) Fail(m_asset, Where(field) + problem);
    }
    const nlohmann::json& json() const { return m_json; }
    std::string Path(const std::string& field) const {
        return m_path.empty() ? field : m_path + "." + field;
    }

private:
    // Gives the quoted path with a trailing space, ready to be followed by the problem: "x" under
    // "spots.Bath" becomes "'spots.Bath.x' ". The root has no path and gives an empty text.
    std::string Where(const std::string& field) const {
        std::string path = Path(field);
        return path.empty() ? "" : "'" + path + "' ";
    }
    const nlohmann::json& m_json;
    std::string m_asset, m_path;
};

// The room is centred on x 0, so a width of 20 allows x from -10 to 10. Equal limits pass, which
// lets a band be a line or a point. The y limits are compared only with each other.
RoomLayout::Band ReadBand(const Reader& layout, const char* field, float halfWidth) {
    Reader r = layout.Object(field);
    RoomLayout::Band band{r.Number("xMin"), r.Number("xMax"), r.Number("yMin"), r.Number("yMax")};
    r.Check(band.xMin <= band.xMax, "xMax", "must not be less than xMin");
    r.Check(band.yMin <= band.yMax, "yMax", "must not be less than yMin");
    r.Check(band.xMin >= -halfWidth && band.xMax <= halfWidth, "xMin",
            "and xMax must lie between the walls");
    return band;
}

// The layers by the names the file gives them, back to front.
using Layers = RoomLayout::Layers;
// One table serves both reading the numbers and looking a layer up by name. A new layer needs a
// row here as well as its field in Layers; without the row it would stay 0 and no spot could name
// it. Drawing order comes from the file's numbers, not from the order of the rows.
constexpr std::pair<const char*, int Layers::*> kLayerNames[] = {
    {"walls", &Layers::walls},
    {"floorDecor", &Layers::floorDecor},
    {"wallDecor", &Layers::wallDecor},
    {"backFurniture", &Layers::backFurniture},
    {"droppings", &Layers::droppings},
    {"pet", &Layers::pet},
    {"meal", &Layers::meal},
    {"bubble", &Layers::bubble},
    {"frontFurniture", &Layers::frontFurniture},
    {"overlays", &Layers::overlays},
};

Layers ReadLayers(const Reader& layout) {
    Reader r = layout.Object("layers");
    Layers layers;
    for (const auto& [name, member] : kLayerNames)
        layers.*member = r.Whole(name);
    return layers;
}

// A spot's "layer" is one of the names of "layers".
int LayerByName(const Reader& spot, const Layers& layers) {
    const std::string name = spot.Text("layer");
    for (const auto& [layer, member] : kLayerNames)
        if (name == layer) return layers.*member;
    // Check with false ends in Fail, which throws, so the return below is never reached; it only
    // satisfies the compiler.
    spot.Check(false, "layer", "names no layer of 'layers': " + name);
    return 0;
}

std::map<std::string, RoomLayout::Spot> ReadSpots(const Reader& layout,
                                                  const RoomLayout::Layers& layers) {
    Reader all = layout.Object("spots");
    std::map<std::string, RoomLayout::Spot> spots;
    for (const auto& entry : all.json().items()) {
        const std::string& name = entry.key();
        Reader spot = all.Object(name.c_str());
        RoomLayout::Spot s{
            {spot.Number("x"), spot.Number("y")}, spot.Number("size"), LayerByName(spot, layers)};
        spot.Check(s.size > 0, "size", "must be more than 0");
        spots.emplace(name, s);
    }
    // Checked once the whole list is read. Requiring "NewFurniture" is what lets SpotOf fall back
    // on it without failing. A layout without the bath reports 'spots.Bath'.
    for (const char* required : kRequiredSpots)
        all.Check(spots.count(required) > 0, required, "is missing: the room places it there");
    return spots;
}

RoomLayout::View ReadView(const Reader& layout) {
    Reader r = layout.Object("camera");
    RoomLayout::View view{r.Number("height"), r.Number("y")};
    r.Check(view.height > 0, "height", "must be more than 0");
    return view;
}

std::vector<RoomLayout::Decor> ReadDecor(const Reader& layout, const RoomLayout::Layers& layers) {
    const nlohmann::json& list = layout.Member("decor");
    layout.Check(list.is_array(), "decor", "must be a list");
    std::vector<RoomLayout::Decor> decor;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // List elements have no key, so the path is made from the index: a bad size in the third
        // picture is reported as 'decor[2].size'.
        Reader r(list[i], RoomLayout::kAsset, layout.Path("decor[" + std::to_string(i) + "]"));
        RoomLayout::Decor d{
            r.Text("name"),
            r.Text("picture"),
            {{r.Number("x"), r.Number("y")}, r.Number("size"), LayerByName(r, layers)}};
        r.Check(d.spot.size > 0, "size", "must be more than 0");
        decor.push_back(std::move(d));
    }
    return decor;
}

}  // namespace

std::shared_ptr<const RoomLayout> RoomLayout::FromJson(const nlohmann::json& json,
                                                       const std::string& name) {
    (void)name;  // one layout per game: errors name its path
    Reader r(json, kAsset, "");
    auto layout = std::make_shared<RoomLayout>();
    layout->width = r.Number("width");
    r.Check(layout->width > 0, "width", "must be more than 0");
    layout->floorTop = r.Number("floorTop");
    // HalfWidth uses the width read above. Read any earlier, it would be 0 and a band reaching to
    // either side of the centre would fail the wall check.
    layout->floor = ReadBand(r, "floor", layout->HalfWidth());
    layout->droppings = ReadBand(r, "droppings", layout->HalfWidth());
    layout->layers = ReadLayers(r);
    layout->camera = ReadView(r);
    // Needs the layers filled in already, or every spot would get the drawing order 0; the same
    // holds for the decor.
    layout->spots = ReadSpots(r, layout->layers);
    layout->decor = ReadDecor(r, layout->layers);
    return layout;
}

// A bad field has its own error from FromJson. A null layout means the text could not be read at
// all, and whether the file exists decides which of the two messages is thrown.
std::shared_ptr<const RoomLayout> RoomLayout::Shipped() {
    std::shared_ptr<const RoomLayout> layout = engine::LoadContent<RoomLayout>(kAsset);
    if (layout) return layout;
    // The asset reader has logged why (no such file, or text that is not JSON).
    bool exists =
        std::filesystem::exists(engine::Resources::FullPath(std::string(kAsset) + ".json"));
    Fail(kAsset, exists ? "is not valid JSON" : "is missing: the room cannot be built without it");
}

// The reference points into this layout, so the caller must keep the layout alive while using it.
// Names match exactly, including case.
const RoomLayout::Spot& RoomLayout::SpotOf(const std::string& name) const {
    auto it = spots.find(name);
    return it != spots.end() ? it->second : spots.at("NewFurniture");
}
