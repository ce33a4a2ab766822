#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector2.h"
#include "pets/PetLooks.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine

// A pet drawn as a cut-out puppet: the parts of its breed's look (PetLooks), posed every frame
// by the pet's animator (its current state's pose for the whole pet and one pose per named
// part), sized by the pet's age stage, and drawn as one picture so that two pets standing on
// each other never interleave their legs. The shapes face left; `flipX` turns the pet right.
// Every shape is drawn at a steady size per age stage and moved by position and rotation, so
// its raster is made once and reused.
class PetRig final : public engine::Renderer {
public:
    // How long a change of state takes to settle into the new pose, seconds.
    static constexpr float kBlendSeconds = 0.25f;

    engine::Animator* animator = nullptr;  // the animator on the same object unless set
    bool flipX = false;                    // faces right
    float grey = 0;                        // 0..1: how far its colours fade to grey
    // Pets nearer the front of the floor draw over those behind: the sorting order is this
    // plus two for every half unit below the floor's back edge (y 0), up to `depthSteps`
    // steps, leaving an order between pets for what a pet holds (its meal).
    int baseSortingOrder = 0;
    int depthSteps = 7;

    // Takes the look of a species asset ("BlackCat"); false, logged, when there is none.
    bool Build(const std::string& species);
    bool built() const { return !m_parts.empty(); }
    // The proportions of an age stage: 1 a baby (big head, short legs), 2 young, 3 adult.
    void SetAgeStage(int stage);
    int ageStage() const { return m_stage; }
    // How tall the pet is in its pose of the moment, world units.
    float StandingHeight() const;

    // The face and the mood show by swapping a part's shape and hiding parts.
    void SetShape(const std::string& part, std::shared_ptr<engine::Sprite> shape);
    std::shared_ptr<engine::Sprite> Shape(const std::string& part) const;
    void SetVisible(const std::string& part, bool visible);
    bool IsVisible(const std::string& part) const;
    // Where the pet's food lies while it eats: on the floor under its lowered mouth, world.
    engine::Vector2 FoodSpot() const;
    // Where a part's pivot is in the world at this moment; none for an unknown part.
    std::optional<engine::Vector2> PartPosition(const std::string& part) const;

    void Render(const engine::Camera& camera, engine::Graphics& graphics) override;
    // The pet's body and head on the screen, without its shadow.
    std::optional<ScreenBox> ScreenBounds(const engine::Camera& camera) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Placed {
        engine::Vector2 position;  // of the pivot, relative to the pet's feet, facing left
        float rotation = 0;
        engine::Vector2 scale{1, 1};
    };
    struct Part {
        PetLooks::Part look;
        bool visible = true;
        engine::Vector2 ageScale{1, 1};
        engine::Vector2 ageShift;
        engine::SpriteRenderer::Pose from;  // the pose a change of state blends from
    };

    int Index(const std::string& part) const;
    engine::SpriteRenderer::Pose LivePose(int index) const;  // -1: the whole pet
    engine::SpriteRenderer::Pose BlendedPose(int index) const;
    // Places every part into `placed` (kept by the caller: a frame's placing allocates nothing).
    void Solve(std::vector<Placed>& placed) const;
    engine::Vector2 ToWorld(engine::Vector2 local) const;
    // Where each shape of a part lands on the output.
    struct Drawn {
        const PetLooks::Layer* layer;
        float x, y, w, h;  // the rectangle before turning, pixels
        float angle;       // clockwise degrees, SDL's sense
        bool mirrored;
    };
    template <class Visit>
    void ForEachShape(const engine::Camera& camera, Visit visit) const;

    std::vector<Part> m_parts;
    std::vector<int> m_placingOrder;
    engine::SpriteRenderer::Pose m_rootFrom;
    std::string m_state;  // the animator state the pose last blended into
    float m_blend = 1;    // 0..1 through the blend
    int m_stage = 3;
    mutable std::vector<Placed> m_placed;        // the queries' placing
    mutable std::vector<Placed> m_drawnPlacing;  // the drawing's placing
};
