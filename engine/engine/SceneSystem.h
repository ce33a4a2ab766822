#pragma once
#include <vector>

struct SDL_Rect;

namespace engine {

class Scene;
struct Graphics;

// A per-scene engine service (physics world, sprite drawing, lights, UI canvas) that takes
// part in the frame. Created on demand with Scene::System<T>() and destroyed with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every FixedUpdate of a fixed step (the physics step runs here).
    virtual void FixedStep(Scene& /*scene*/, float /*dt*/) {}
    // After LateUpdate, before drawing.
    virtual void LateFrame(Scene& /*scene*/) {}
    // Draws; systems draw in ascending RenderOrder (world, lights, UI, colour filter).
    virtual void Render(Scene& /*scene*/, Graphics& /*graphics*/) {}
    virtual int RenderOrder() const { return 0; }
    // Where this pass will draw in this frame, asked by an earlier pass of the same frame:
    // adds rectangles of the output's pixels that hold every pixel it may change, and returns
    // true. False when it cannot tell (the default): the passes around it leave it the whole
    // frame. The light and the colour filter work in one sweep outside these rectangles.
    virtual bool AreasToDraw(Scene& /*scene*/, const Graphics& /*graphics*/,
                             std::vector<SDL_Rect>& /*areas*/) {
        return false;
    }
};

}  // namespace engine
