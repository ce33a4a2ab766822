#pragma once
#include "scenes/AudioTemplate.h"
#include "scenes/MonetisationTemplate.h"
#include "scenes/PetViewsTemplate.h"
#include "scenes/PlayMachineTemplate.h"
#include "scenes/RoomTemplate.h"
#include "scenes/RoomViewsTemplate.h"
#include "scenes/ShopTemplate.h"
#include "scenes/UiTemplate.h"

class GameController;
namespace engine {
class Scene;
}

// What the main scene is made of, for the code and the tests that reach into it.
struct BaseSceneObjects {
    GameController* controller = nullptr;
    RoomObjects room;
    UiTemplate ui;
    ShopObjects shop;
    PetViewsTemplate petViews;
    PlayMachineObjects playMachine;
    MonetisationObjects monetisation;
    AudioObjects audio;
    RoomViewsTemplate roomViews;
};

// Assembles the main scene, the room: what the editor would have made of it.
BaseSceneObjects BuildBaseScene(engine::Scene& scene);
