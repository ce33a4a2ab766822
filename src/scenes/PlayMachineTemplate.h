#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class PlayMachine;
class PlayMachineController;
class PlayMachineItemsRepo;
class UIPlayMachine;

// What BuildPlayMachine made.
struct PlayMachineObjects {
    PlayMachineController* controller = nullptr;
    PlayMachine* machine = nullptr;
    UIPlayMachine* view = nullptr;  // "PlayMachineView" in the interface's views
};

// The play machine standing against the room's back wall between the pet bed and the screen,
// and its view: the battery gauge, the countdown and the play button, then one button per
// mini game of the catalogue, each named after its asset. Call it inside the scene's build.
PlayMachineObjects BuildPlayMachine(engine::Scene& scene, engine::GameObject* room,
                                    engine::GameObject* views, PlayMachineItemsRepo* games);
