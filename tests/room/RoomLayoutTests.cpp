// The room is built from its layout asset: a designer's other width or other fridge spot moves
// the walls, the camera's limits and the fridge, and a broken layout stops the build with the
// reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "RoomTestContent.h"
#include "controllers/FloatingCameraComponent.h"
#include "core/ContentLibrary.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "room/FlatComponent.h"
#include "room/Fridge.h"
#include "room/RoomLayout.h"
#include "scenes/RoomTemplate.h"
#include "support/SceneDriver.h"

namespace {

using engine::Vector2;
using nlohmann::json;

json ShippedLayout() {
    return json::parse(std::ifstream(QUILLO_SOURCE_DIR "/assets/room/layout.json"));
}

// A scratch assets folder with the room's own pictures and a layout of the test's making.
class LayoutContent {
public:
    LayoutContent() {
        for (const char* picture : {"room/wall.svg", "room/floor.svg", "room/fridge.svg"})
            content.CopyShippedAsset(picture);
    }
    void Write(const json& layout) { WriteText(layout.dump(2)); }
    void WriteText(const std::string& text) {
        content.WriteAsset("room/layout.json", text);
        test::ScratchContent::NewRun();
    }

    test::ScratchContent content;
};

// The room with the game's camera over it, on the phone's screen.
class LaidOutRoom : public test::SceneDriver {
public:
    LaidOutRoom() : SceneDriver({540, 960, 3, test::kNoon}) {
        Load("LayoutTestScene", [this](engine::Scene& s) {
            auto* object = s.CreateGameObject("Main Camera");
            camera = object->AddComponent<engine::Camera>();
            camera->orthographicSize = 5;
            object->AddComponent<FloatingCameraComponent>();
            room = BuildRoom(s);
        });
    }
    // The left and right ends of a picture in the world.
    static std::pair<float, float> Ends(const engine::GameObject& object) {
        float half = object.transform().lossyScale().x / 2;
        float x = object.transform().position().x;
        return {x - half, x + half};
    }
    // Drags the room again and again as far as it goes towards its right wall, and lets go.
    float RightEdgeAfterDraggingFully() {
        for (int pass = 0; pass < 8; ++pass)
            Drag({530, 300}, {10, 300}, 10);
        Frames(240);
        return camera->transform().position().x + camera->halfWidth();
    }

    engine::Camera* camera = nullptr;
    RoomObjects room;
};

TEST(RoomLayoutTest, AnotherWidthAndFridgeSpotMoveTheWallsTheCameraAndTheFridge) {
    LayoutContent content;
    json layout = ShippedLayout();
    layout["width"] = 30;
    layout["floor"]["xMax"] = 14;
    layout["spots"]["Fridge"]["x"] = 13.5;
    layout["spots"]["Fridge"]["y"] = 1.0;
    content.Write(layout);
    LaidOutRoom s;
    s.Frame();
    for (const char* surface : {"Wall", "Floor"}) {
        SCOPED_TRACE(surface);
        auto [left, right] = LaidOutRoom::Ends(*s.Find(surface));
        EXPECT_NEAR(left, -15, 0.01f);
        EXPECT_NEAR(right, 15, 0.01f);
    }
    EXPECT_NEAR(s.RightEdgeAfterDraggingFully(), 15, 0.01f) << "the camera stops at the new wall";
    const Vector2 fridgeAt{13.5f, 1.0f};
    EXPECT_NEAR(s.room.fridge->transform().position().x, fridgeAt.x, 1e-4f);
    EXPECT_NEAR(s.room.fridge->transform().position().y, fridgeAt.y, 1e-4f);
    engine::Collider2D* hit = s.scene->System<engine::PhysicsWorld>().OverlapPoint(fridgeAt);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &s.room.fridge->gameObject()) << "a tap there opens it";
    engine::Random::InitState(5);
    for (int i = 0; i < 2000; ++i)
        ASSERT_LE(FlatComponent::getRandomPosition().x, 14) << "pets walk the layout's floor";
}

// One way a designer can break the file, and what the error says.
struct BrokenLayout {
    const char* what;
    std::function<void(json&)> change;  // none: the file is left out
    const char* text;                   // the file's text instead of JSON, when set
    const char* error;
};

TEST(RoomLayoutTest, AMissingOrBadFileStopsTheBuildSayingWhatIsWrong) {
    const BrokenLayout cases[] = {
        {"no file", nullptr, nullptr, "room/layout.json is missing"},
        {"not JSON", nullptr, "{\"width\": 22,", "room/layout.json is not valid JSON"},
        {"no width", [](json& l) { l.erase("width"); }, nullptr, "'width' is missing"},
        {"a text for a number", [](json& l) { l["width"] = "wide"; }, nullptr,
         "'width' must be a number"},
        {"a floor turned round", [](json& l) { l["floor"]["xMax"] = -10; }, nullptr,
         "'floor.xMax' must not be less than xMin"},
        {"droppings beyond the wall", [](json& l) { l["droppings"]["xMax"] = 12; }, nullptr,
         "'droppings.xMin' and xMax must lie between the walls"},
        {"an unknown layer", [](json& l) { l["spots"]["Fridge"]["layer"] = "ceiling"; }, nullptr,
         "'spots.Fridge.layer' names no layer of 'layers': ceiling"},
        {"no bath", [](json& l) { l["spots"].erase("Bath"); }, nullptr, "'spots.Bath' is missing"},
        {"a spot of no size", [](json& l) { l["spots"]["Window"]["size"] = 0; }, nullptr,
         "'spots.Window.size' must be more than 0"},
    };
    for (const BrokenLayout& broken : cases) {
        SCOPED_TRACE(broken.what);
        LayoutContent content;
        if (broken.text) {
            content.WriteText(broken.text);
        } else if (broken.change) {
            json layout = ShippedLayout();
            broken.change(layout);
            content.Write(layout);
        }
        engine::LogCapture log;
        engine::Scene scene("BaseScene");
        try {
            BuildRoom(scene);
            ADD_FAILURE() << "the room was built";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(broken.error), std::string::npos) << e.what();
        }
        bool logged = false;
        for (const auto& line : log.Lines())
            logged |= line.level == engine::Log::Level::Error &&
                      line.text.find(broken.error) != std::string::npos;
        EXPECT_TRUE(logged) << "the reason is logged";
        EXPECT_EQ(scene.Find("Room"), nullptr) << "nothing of the room was made";
    }
}

}  // namespace
