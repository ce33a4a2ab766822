#pragma once
// Driving frames in tests the way the main loop does.
#include <SDL.h>

#include <vector>

namespace engine {
class Scene;
}

namespace testinput {

// The input of one frame: what the main loop reads from SDL's events before the frame.
void FeedFrameInput(const std::vector<SDL_Event>& events);
// One frame of `seconds` of game time on a scene of the test's own (not the scene manager's),
// counted by the same Time step as SceneManager::Tick (the delta cut and the time scale).
void RunStandaloneFrame(engine::Scene& scene, float seconds = 1.0f / 60);

}  // namespace testinput
