#pragma once
// Where everything in the room is: the room's width, the floor where pets walk, the band where
// droppings fall, the spot of every fixture and piece of furniture and the order in which the
// room's pictures are drawn. A designer edits it in assets/room/layout.json; the room is built
// from it, and the floor, the camera and the droppings read it, so each value lives there
// only. A missing or bad file stops the game's start with the reason (ContentError).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Vector2.h"

class RoomLayout {
public:
    static constexpr const char* kKind = "RoomLayout";
    static constexpr const char* kAsset = "room/layout";

    // A rectangle of the room, world units.
    struct Band {
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };
    // Drawing order of the room's pictures, back to front. Pets and their effects sit between
    // backFurniture and frontFurniture, so they walk in front of what stands against the wall
    // and behind what lies at the front of the floor.
    struct Layers {
        int walls = 0;
        int floorDecor = 0;     // on the floor under everything: the rug, furniture's shadows
        int wallDecor = 0;      // window, pictures, clock, lamp, TV
        int backFurniture = 0;  // against the wall: couch, fridge, bath, bed, play machine
        int droppings = 0;
        int pet = 0;
        int meal = 0;
        int bubble = 0;          // a pet's need bubble
        int frontFurniture = 0;  // at the front of the floor: toys
        int overlays = 0;        // delivery boxes and edit icons
    };
    // Where a thing stands: the centre of its picture and the length of the picture's longer
    // side, world units, and its drawing order.
    struct Spot {
        engine::Vector2 position;
        float size = 1;
        int sortingOrder = 0;
    };

    // How the room's camera frames it: the world units it shows from the bottom of the screen
    // to the top, whatever the screen's size, and the height of its centre.
    struct View {
        float height = 10;
        float y = 0;
    };
    // A picture that only dresses the room (a rug, a lamp's stand): no tap, no behaviour.
    struct Decor {
        std::string name;
        std::string picture;
        Spot spot;
    };

    float width = 0;     // world units; the room is centred on x 0
    float floorTop = 0;  // world y where the back wall meets the floor
    Band floor;          // where pets stand and walk
    Band droppings;      // where droppings appear
    Layers layers;
    View camera;
    std::map<std::string, Spot> spots;  // by object name (a furniture piece's asset name)
    std::vector<Decor> decor;

    float HalfWidth() const { return width / 2; }
    // The spot of a fixture or a piece; a piece the layout does not know yet (new content)
    // gets the "NewFurniture" spot until a designer places it.
    const Spot& SpotOf(const std::string& name) const;

    // The layout the game ships, read once per run of the assets. Throws ContentError (after
    // logging it) when the file is missing or bad.
    static std::shared_ptr<const RoomLayout> Shipped();
    // Reads a layout asset; throws ContentError naming the first bad field.
    static std::shared_ptr<const RoomLayout> FromJson(const nlohmann::json& json,
                                                      const std::string& name);
};
