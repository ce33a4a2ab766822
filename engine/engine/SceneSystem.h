#pragma once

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
};

}  // namespace engine
