/*
 * Splits a frame in two halves, events first and then time with the scene's run, so a test can
 * look at the input in between.
 */
#include "support/FrameDriver.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace testinput {

// Starting the frame comes before the events, so they count for the new frame and not the last.
void FeedFrameInput(const std::vector<SDL_Event>& events) {
    engine::Input::BeginFrame();
    for (const SDL_Event& e : events)
        engine::Input::HandleEvent(e);
}

void RunStandaloneFrame(engine::Scene& scene, float seconds) {
    engine::Time::Step(seconds);
    scene.RunFrame();
}

}  // namespace testinput
