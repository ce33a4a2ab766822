#pragma once

namespace engine {

// The drawing passes of a frame, in SceneSystem::RenderOrder: the world, its lighting, the
// user interface over it, and the colour filter over everything.
struct RenderOrder {
    static constexpr int World = 0;
    static constexpr int Lights = 1000;
    static constexpr int UI = 2000;
    static constexpr int PostProcessing = 3000;
};

}  // namespace engine
