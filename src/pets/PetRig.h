#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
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
    // The same by a part's index, for what changes the face in every frame: PartIndex finds
    // it by name (-1 for an unknown part), and it stays good until the next Build, which
    // `builds` counts.
    int PartIndex(const std::string& part) const;
    int builds() const { return m_builds; }
    void SetShape(int part, const std::shared_ptr<engine::Sprite>& shape);
    void SetVisible(int part, bool visible);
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
        // The cosine and sine of `rotation`, worked out once for every child and shape of the
        // part that is turned by it; `turnKnown` once they are.
        mutable float cosine = 1, sine = 0;
        mutable bool turnKnown = false;
    };
    static engine::Vector2 Turned(engine::Vector2 v, const Placed& by);
    static void LearnTurn(const Placed& by);
    static void Turn(Placed& out, float rotation);
    struct Part {
        PetLooks::Part look;
        engine::Vector2 ageScale{1, 1};
        engine::Vector2 ageShift;
        engine::SpriteRenderer::Pose from;  // the pose a change of state blends from
    };

    // What a placing was solved from: the animator's pose and the rig's own edits.
    struct Stamp {
        const engine::Animator* animator = nullptr;
        std::uint64_t pose = ~std::uint64_t(0);
        std::uint64_t rig = ~std::uint64_t(0);
        bool operator==(const Stamp&) const = default;
    };
    Stamp Current() const;
    void Changed() { ++m_changes; }

    // The animator's moment that every part is sampled at: its state and the time into the
    // state's pass, found once for all the parts.
    struct Moment {
        const engine::AnimatorController::State* state = nullptr;
        float pass = 0;
    };
    Moment AnimatorMoment() const;
    engine::SpriteRenderer::Pose LivePose(int index, const Moment& moment) const;  // -1: the pet
    engine::SpriteRenderer::Pose BlendedPose(int index, const Moment& moment) const;
    // Finds, once per state of the animator, the keys that move each part.
    void FindPartKeys(const engine::AnimatorController::State& state) const;
    // Every part placed for the pose of the moment, then the feet and the ground; solved again
    // only once that has changed, so the bubble, the effects and the drawing of one frame share
    // one solving.
    const std::vector<Placed>& Placing() const;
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

    // What placing a part reads of it, side by side in placing order: a pet's pose is solved
    // every frame, and the parts themselves (names, shapes, blend poses) are far larger.
    struct Joint {
        int index;           // into m_parts
        int parent;          // a part's index, or the feet's or the ground's after them
        engine::Vector2 at;  // its pivot on its parent with its age's shift
        float rotation;      // its own turn, degrees
        engine::Vector2 ageScale;
        engine::Vector2 stillAt, stillScale;  // `at` and `ageScale` in the identity pose
    };
    void FindJoints();

    std::vector<Part> m_parts;
    // Whether each part shows and the picture of its first shape, side by side: the face sets
    // them for every part it uses in every frame, and most frames change none.
    struct Shown {
        const engine::Sprite* shape = nullptr;
        bool visible = true;
    };
    std::vector<Shown> m_shown;
    std::vector<int> m_placingOrder;
    std::vector<Joint> m_joints;  // in m_placingOrder's order, made again with the age stage
    engine::SpriteRenderer::Pose m_rootFrom;
    std::string m_state;  // the animator state the pose last blended into
    float m_blend = 1;    // 0..1 through the blend
    int m_stage = 3;
    int m_builds = 0;
    std::uint64_t m_changes = 0;  // edits of the rig that move or resize its parts
    // The animator state whose name LateUpdate last compared with `m_state`.
    const engine::Animator* m_seenAnimator = nullptr;
    std::uint64_t m_seenStates = ~std::uint64_t(0);
    // Each part's keys in the animator's current state (none: it keeps the identity pose).
    mutable std::vector<const std::vector<engine::AnimatorController::PoseKey>*> m_partKeys;
    mutable const engine::AnimatorController::State* m_keysState = nullptr;
    mutable const engine::Animator* m_keysAnimator = nullptr;
    mutable std::uint64_t m_keysStates = ~std::uint64_t(0);
    mutable int m_keysBuild = -1;
    mutable std::vector<Placed> m_placed;
    mutable Stamp m_placedAt;
    mutable float m_height = 0;
    mutable Stamp m_heightAt;
    // A part's unscaled height, world units (below 0: it does not count in the pet's height),
    // and the share of it above its pivot.
    struct PartHeight {
        float height;
        float abovePivot;
    };
    const std::vector<PartHeight>& PartHeights() const;
    mutable std::vector<PartHeight> m_partHeights;
    mutable std::uint64_t m_partHeightsAt = ~std::uint64_t(0);
};
