/*
 * Poses and draws a pet as a puppet of jointed parts. Build copies a species' look, SetAgeStage
 * fits its proportions, and FindJoints flattens the skeleton into a list with parents first.
 * Placing solves that list only when the animator's pose or the rig has changed, and drawing,
 * bounds, height and part positions all read its result. An edit that alters the pose or the parts
 * must therefore call Changed, or the old placing stays in use. Solved positions are relative to
 * the pet and unflipped; ToWorld adds its place and the way it faces.
 */
#include "pets/PetRig.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

using engine::SpriteRenderer;
using engine::Vector2;

namespace {

// The proportions of the three age stages: a baby is small, with a big head on short legs.
struct Proportions {
    // Scales the feet and the ground, from which it reaches every part and the distances between
    // them.
    float overall;
    // Scales multiply down the skeleton, so whatever hangs on the head grows with it.
    float head;
    float body;
    // Width and length apart: a baby's legs keep 95% of their width but 60% of their length.
    Vector2 legs;
};
constexpr Proportions kStages[] = {
    {0.62f, 1.32f, 0.92f, {0.95f, 0.6f}},  // baby
    {0.83f, 1.12f, 0.96f, {1.0f, 0.82f}},  // young
    {1.05f, 1.0f, 1.0f, {1.0f, 1.0f}},     // adult
};

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Rotation is mixed as a plain number, not by the shorter way round: halfway from 350 to 10
// degrees is 180.
SpriteRenderer::Pose Lerp(const SpriteRenderer::Pose& a, const SpriteRenderer::Pose& b, float t) {
    return {Vector2::Lerp(a.offset, b.offset, t), Vector2::Lerp(a.scale, b.scale, t),
            a.rotation + (b.rotation - a.rotation) * t, a.alpha + (b.alpha - a.alpha) * t};
}

// Colours fade towards their own brightness, a little lighter: a soft grey, not a dark one.
engine::Color Greyed(const engine::Color& c, float grey) {
    const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Black goes to 0.25 and white to 0.95. With grey at 0.85, a white channel becomes 1 - 0.05 *
    // 0.85, about 0.96.
    const float soft = 0.25f + 0.7f * lum;
    auto mix = [&](float channel) { return channel + (soft - channel) * grey; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

// The sprite's proportions with the longer side as 1: 200 by 100 pixels gives {1, 0.5}. An empty
// picture gives zero instead of a division by zero.
Vector2 NaturalSize(const engine::Sprite& sprite) {
    const Vector2 pixels = sprite.pixelSize();
    const float longer = std::max(pixels.x, pixels.y);
    return longer > 0 ? pixels / longer : Vector2{0, 0};
}

}  // namespace

void PetRig::Awake() {
    Renderer::Awake();
    if (!animator) animator = GetComponent<engine::Animator>();
}

// An unknown species returns before anything is cleared, so the puppet built earlier stays usable.
bool PetRig::Build(const std::string& species) {
    auto looks = PetLooks::Shipped();
    const PetLooks::Look* look = looks ? looks->Find(species) : nullptr;
    if (!look) {
        engine::Log::Error("PetRig: no look for the species '" + species + "'");
        return false;
    }
    m_parts.clear();
    m_shown.clear();
    m_placingOrder = look->placingOrder;
    for (const PetLooks::Part& part : look->parts) {
        // The part is copied, so later changes of shape touch this pet and not the shared table.
        m_parts.push_back(Part{part, {1, 1}, {}, {}});
        // m_shown runs parallel to m_parts. Its raw pointer is there to compare shapes; the
        // layer's shared pointer keeps the sprite alive.
        m_shown.push_back({part.layers.empty() ? nullptr : part.layers.front().sprite.get()});
    }
    // Tells holders of part indices, such as the cached keys here or the mood controller, that
    // they must look them up again.
    ++m_builds;
    // Fits the new parts to the current age, and also rebuilds the joints and marks the change.
    SetAgeStage(m_stage);
    return true;
}

void PetRig::SetAgeStage(int stage) {
    m_stage = std::clamp(stage, 1, 3);
    const Proportions& p = kStages[m_stage - 1];
    float legDrop = 0;
    for (Part& part : m_parts) {
        const std::string& name = part.look.name;
        // Starts from the unscaled part each time, so going from one stage to another does not
        // pile up scales.
        part.ageScale = {1, 1};
        part.ageShift = {};
        if (name == "head") part.ageScale = {p.head, p.head};
        if (name == "body") part.ageScale = {p.body, p.body};
        if (name.rfind("leg", 0) == 0) {
            part.ageScale = p.legs;
            // A leg shrinks towards its pivot, which lifts its foot. For an upright shape of size
            // 0.5 with its pivot at 0.9, a baby's 0.6 lifts the foot by 0.4 * 0.5 * 0.9 = 0.18.
            // The largest lift of all legs becomes the drop of the body.
            legDrop = std::max(legDrop, (1 - p.legs.y) * part.look.size * part.look.pivot.y);
        }
    }
    // Shorter legs bring the body down to them.
    if (int body = PartIndex("body"); body >= 0)
        m_parts[std::size_t(body)].ageShift = {0, -legDrop};
    // Joints hold copies of the age scale and shift, so they are made after both are final.
    FindJoints();
    Changed();
}

void PetRig::FindJoints() {
    m_joints.clear();
    for (int index : m_placingOrder) {
        const Part& part = m_parts[std::size_t(index)];
        // The feet and the ground are placed after the parts, in the same list.
        const int parent = part.look.parent == PetLooks::kFeet     ? int(m_parts.size())
                           : part.look.parent == PetLooks::kGround ? int(m_parts.size()) + 1
                                                                   : part.look.parent;
        Joint joint{index, parent, part.look.at + part.ageShift, part.look.rotation, part.ageScale,
                    {},    {}};
        // Placed in the identity pose, as the sums with a pose have it (+0 for -0).
        const SpriteRenderer::Pose identity;
        joint.stillAt = joint.at + identity.offset;
        joint.stillScale = Times(joint.ageScale, identity.scale);
        m_joints.push_back(joint);
    }
}

PetRig::Stamp PetRig::Current() const {
    // The animator itself is part of the stamp: another animator with an equal count of changes
    // must not pass for the same pose.
    return {animator, animator ? animator->poseChanges() : 0, m_changes};
}

float PetRig::StandingHeight() const {
    const std::vector<Placed>& placed = Placing();
    if (m_heightAt == Current()) return m_height;
    const std::vector<PartHeight>& tall = PartHeights();
    float top = 0;
    for (std::size_t i = 0; i < tall.size(); ++i) {
        if (tall[i].height < 0) continue;
        const float height = tall[i].height * placed[i].scale.y;
        // A part's position is its pivot, so only the share above the pivot counts: at 1.0 with a
        // height of 0.8 and the pivot a quarter up, the top is 1.0 + 0.75 * 0.8 = 1.6. The part's
        // rotation is left out.
        top = std::max(top, placed[i].position.y + tall[i].abovePivot * height);
    }
    m_height = top;
    m_heightAt = Current();
    return top;
}

// How tall each part's shape is unscaled, world units; below 0 for a part that does not count
// in the pet's height (hidden, without a shape, or the halo over a dead pet's head). Worked out
// again only after an edit of the rig, as the pose changes in every frame and these do not.
const std::vector<PetRig::PartHeight>& PetRig::PartHeights() const {
    if (m_partHeightsAt == m_changes && m_partHeights.size() == m_parts.size())
        return m_partHeights;
    m_partHeights.resize(m_parts.size());
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        m_partHeights[i] = {-1, 1 - part.look.pivot.y};
        if (!m_shown[i].visible || part.look.layers.empty() || part.look.name == "halo") continue;
        // The first layer stands for the whole part. Its sprite can be dereferenced because the
        // table refuses missing shapes and SetShape ignores null ones.
        m_partHeights[i].height = part.look.size * NaturalSize(*part.look.layers.front().sprite).y;
    }
    m_partHeightsAt = m_changes;
    return m_partHeights;
}

int PetRig::PartIndex(const std::string& part) const {
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].look.name == part) return int(i);
    return -1;
}

void PetRig::SetShape(const std::string& part, std::shared_ptr<engine::Sprite> shape) {
    SetShape(PartIndex(part), shape);
}

// Replaces the first layer only and keeps its colour, so a new eye takes the old tint. An index of
// -1, as PartIndex gives for an unknown name, is ignored.
void PetRig::SetShape(int part, const std::shared_ptr<engine::Sprite>& shape) {
    if (part < 0 || std::size_t(part) >= m_parts.size() || !shape) return;
    const engine::Sprite*& shown = m_shown[std::size_t(part)].shape;
    // Callers set the same shape in every frame; returning here keeps the solved placing valid.
    if (shown == shape.get()) return;
    std::vector<PetLooks::Layer>& layers = m_parts[std::size_t(part)].look.layers;
    if (layers.empty()) layers.push_back({});
    layers.front().sprite = shape;
    shown = shape.get();
    Changed();
}

std::shared_ptr<engine::Sprite> PetRig::Shape(const std::string& part) const {
    int i = PartIndex(part);
    if (i < 0 || m_parts[std::size_t(i)].look.layers.empty()) return nullptr;
    return m_parts[std::size_t(i)].look.layers.front().sprite;
}

void PetRig::SetVisible(const std::string& part, bool visible) {
    SetVisible(PartIndex(part), visible);
}

void PetRig::SetVisible(int part, bool visible) {
    if (part < 0 || std::size_t(part) >= m_parts.size()) return;
    // An unchanged flag must not count as an edit, or the pose would be solved again in each
    // frame.
    if (m_shown[std::size_t(part)].visible == visible) return;
    m_shown[std::size_t(part)].visible = visible;
    Changed();
}

bool PetRig::IsVisible(const std::string& part) const {
    int i = PartIndex(part);
    return i >= 0 && m_shown[std::size_t(i)].visible;
}

// Also refreshes m_partKeys for the current state, so it has to run before LivePose, BlendedPose
// or Solve reads a part's keys.
PetRig::Moment PetRig::AnimatorMoment() const {
    const engine::AnimatorController::State* state = animator ? animator->currentState() : nullptr;
    if (!state) return {};
    FindPartKeys(*state);
    return {state, animator->passTime()};
}

// A negative index means the pet as a whole and does not use the moment. A part without keys in
// the state gets the identity pose.
SpriteRenderer::Pose PetRig::LivePose(int index, const Moment& moment) const {
    if (!animator) return {};
    if (index < 0) return animator->CurrentPose();
    if (!moment.state) return {};
    const auto* keys = m_partKeys[std::size_t(index)];
    return keys ? engine::AnimatorController::SampleKeysAt(*keys, moment.pass)
                : SpriteRenderer::Pose{};
}

void PetRig::FindPartKeys(const engine::AnimatorController::State& state) const {
    // The keys are looked up by part name, which is too slow for each frame. They are kept while
    // the state, the animator, its count of entered states and the build are all the same; a new
    // build may give an index to another part.
    if (m_keysState == &state && m_keysAnimator == animator &&
        m_keysStates == animator->stateChanges() && m_keysBuild == m_builds)
        return;
    m_keysState = &state;
    m_keysAnimator = animator;
    m_keysStates = animator->stateChanges();
    m_keysBuild = m_builds;
    m_partKeys.resize(m_parts.size());
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        m_partKeys[i] = engine::AnimatorController::PartKeys(state, m_parts[i].look.name);
}

SpriteRenderer::Pose PetRig::BlendedPose(int index, const Moment& moment) const {
    const SpriteRenderer::Pose live = LivePose(index, moment);
    if (m_blend >= 1) return live;
    // Smoothstep: slow at both ends. A quarter of the way in time is 0.0625 * 2.5, about 0.16 of
    // the way in pose.
    const float t = m_blend * m_blend * (3 - 2 * m_blend);
    return Lerp(index < 0 ? m_rootFrom : m_parts[std::size_t(index)].from, live, t);
}

// A change of state eases from the pose the pet was in, so that lying down or getting up is a
// movement rather than a jump.
// The state is compared by name, so that a restarted animator (a new age stage) does not ease;
// only when the animator has entered a state since the last look.
void PetRig::LateUpdate() {
    const std::uint64_t entered = animator ? animator->stateChanges() : 0;
    if (animator != m_seenAnimator || entered != m_seenStates) {
        m_seenAnimator = animator;
        m_seenStates = entered;
        const engine::AnimatorController::State* current =
            animator ? animator->currentState() : nullptr;
        static const std::string kNone;
        const std::string& state = current ? current->name : kNone;
        if (state != m_state) {
            const Moment moment = AnimatorMoment();
            m_rootFrom = BlendedPose(-1, moment);
            for (std::size_t i = 0; i < m_parts.size(); ++i)
                m_parts[i].from = BlendedPose(int(i), moment);
            m_state = state;
            m_blend = 0;
            Changed();
        }
    }
    if (m_blend < 1) {
        m_blend = std::min(1.0f, m_blend + engine::Time::deltaTime / kBlendSeconds);
        // The blend is not part of the stamp, so each step of it has to be marked as a change.
        Changed();
    }
    // Lower in the room is nearer and draws later: y = -1.6 gives depth 3 and adds 6 to the order.
    // A y above zero counts as 0.
    const int depth = std::clamp(int(-transform().position().y * 2), 0, depthSteps);
    // Steps of 2 leave a free order above each pet, where the mood controller puts its meal.
    sortingOrder = baseSortingOrder + 2 * depth;
}

// The returned list is the cache itself, and the next solve overwrites it.
const std::vector<PetRig::Placed>& PetRig::Placing() const {
    const Stamp now = Current();
    if (m_placedAt == now) return m_placed;
    Solve(m_placed);
    m_placedAt = now;
    return m_placed;
}

// A point turned counter-clockwise by a placed part's rotation, its cosine and sine kept with
// the part: most parts turn several children or shapes.
inline Vector2 PetRig::Turned(Vector2 v, const Placed& by) {
    // The cosine and sine are worked out at first use, so a part that turns nothing never pays for
    // them.
    if (!by.turnKnown) LearnTurn(by);
    return {v.x * by.cosine - v.y * by.sine, v.x * by.sine + v.y * by.cosine};
}

void PetRig::LearnTurn(const Placed& by) {
    const float r = by.rotation * float(M_PI) / 180.0f;
    by.cosine = std::cos(r);
    by.sine = std::sin(r);
    by.turnKnown = true;
}

// Keeps a placed part's cosine and sine while its rotation stays the same to the bit: most
// parts of a breathing pet do not turn.
void PetRig::Turn(Placed& out, float rotation) {
    // Comparing bits tells -0 from +0 and finds a NaN equal to itself, which == would not do.
    if (std::bit_cast<std::uint32_t>(rotation) != std::bit_cast<std::uint32_t>(out.rotation) ||
        !out.turnKnown) {
        out.rotation = rotation;
        out.turnKnown = false;
    }
}

// Walks the joints once from parent to child, each part taking its position, rotation and scale
// from its parent's finished ones. This relies on m_joints being in placing order.
void PetRig::Solve(std::vector<Placed>& placed) const {
    const Proportions& p = kStages[m_stage - 1];
    const Moment moment = AnimatorMoment();
    const SpriteRenderer::Pose root = BlendedPose(-1, moment);
    const std::size_t parts = m_parts.size();
    // The list is reused as long as the count of parts fits, which lets Turn keep cosines and
    // sines from the last solve.
    if (placed.size() != parts + 2) placed.assign(parts + 2, Placed{});
    // The two slots after the parts are the feet and the ground, matching the parent indices made
    // in FindJoints.
    Placed& feet = placed[parts];
    feet.position = root.offset;
    Turn(feet, root.rotation);
    feet.scale = root.scale * p.overall;
    Placed& ground = placed[parts + 1];
    // The root pose is left out here, so what lies on the ground does not follow a hop.
    ground.position = {0, 0};
    Turn(ground, 0);
    ground.scale = Vector2{1, 1} * p.overall;
    const bool settled = m_blend >= 1;
    for (const Joint& joint : m_joints) {
        const std::size_t i = std::size_t(joint.index);
        const Placed& parent = placed[std::size_t(joint.parent)];
        const std::vector<engine::AnimatorController::PoseKey>* keys =
            moment.state ? m_partKeys[i] : nullptr;
        Placed& out = placed[i];
        if (settled && !keys) {
            // A part without keys in this state keeps the identity pose once a change of state
            // has settled.
            out.position = parent.position + Turned(Times(parent.scale, joint.stillAt), parent);
            // Adding 0 stands for the identity pose's rotation and turns a -0 sum into +0, so Turn
            // sees the same bits as on the path with a pose.
            Turn(out, parent.rotation + joint.rotation + 0.0f);
            out.scale = Times(parent.scale, joint.stillScale);
            continue;
        }
        const SpriteRenderer::Pose pose =
            settled ? engine::AnimatorController::SampleKeysAt(*keys, moment.pass)
                    : BlendedPose(joint.index, moment);
        // The joint's offset is scaled by the parent, then turned with it. On a parent at {0, 1}
        // with scale 0.62 and a turn of 90 degrees, a joint at {0.5, 0} becomes {0.31, 0}, then
        // {0, 0.31}, and lands at {0, 1.31}.
        out.position =
            parent.position + Turned(Times(parent.scale, joint.at + pose.offset), parent);
        Turn(out, parent.rotation + joint.rotation + pose.rotation);
        out.scale = Times(parent.scale, Times(joint.ageScale, pose.scale));
    }
}

Vector2 PetRig::ToWorld(Vector2 local) const {
    return transform().position() + Vector2{flipX ? -local.x : local.x, local.y};
}

// Depends on age and facing but not on the pose, so the spot stays still while the pet moves its
// head. For an adult facing left it is about 0.65 in front of the feet and 0.17 up.
Vector2 PetRig::FoodSpot() const {
    const float scale = kStages[m_stage - 1].overall;
    return ToWorld(Vector2{-0.62f, 0.16f} * scale);
}

// Gives the world place of the part's pivot, for hidden parts too, as they are solved with the
// rest.
std::optional<Vector2> PetRig::PartPosition(const std::string& part) const {
    int i = PartIndex(part);
    if (i < 0) return std::nullopt;
    return ToWorld(Placing()[std::size_t(i)].position);
}

template <class Visit>
void PetRig::ForEachShape(const engine::Camera& camera, Visit visit) const {
    const std::vector<Placed>& placed = Placing();
    const float ppu = camera.pixelsPerUnit();
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        if (!m_shown[i].visible) continue;
        // Flipping the pet reverses the sense of every turn.
        const float rotation = flipX ? -placed[i].rotation : placed[i].rotation;
        // A mirrored twin turns about the mirrored point of its shape.
        const float pivotX = part.look.mirror ? 1 - part.look.pivot.x : part.look.pivot.x;
        for (const PetLooks::Layer& layer : part.look.layers) {
            if (!layer.sprite) continue;
            const Vector2 natural = NaturalSize(*layer.sprite);
            // The absolute value keeps the rectangle's sides positive if a pose has a negative
            // scale.
            const float w = part.look.size * natural.x * std::abs(placed[i].scale.x);
            const float h = part.look.size * natural.y * std::abs(placed[i].scale.y);
            // From the pivot to the middle of the shape: a pivot at the bottom edge puts the
            // centre half a height above it. The turn is the unflipped one, because ToWorld
            // mirrors the finished point.
            const Vector2 centre =
                placed[i].position +
                Turned({(0.5f - pivotX) * w, (0.5f - part.look.pivot.y) * h}, placed[i]);
            const Vector2 screen = camera.WorldToScreenPoint(ToWorld(centre));
            // Layers are visited in drawing order. The angle changes sign because the screen's y
            // runs down, and a mirrored twin on a flipped pet is mirrored twice, so it is drawn
            // plain.
            visit(part, Drawn{&layer, screen.x - w * ppu / 2, screen.y - h * ppu / 2, w * ppu,
                              h * ppu, -rotation, part.look.mirror != flipX});
        }
    }
}

// A pet outside the view is not drawn at all: no part of it reaches further than this from
// its feet, world units.
constexpr float kReach = 2.5f;

void PetRig::Render(const engine::Camera& camera, engine::Graphics& graphics) {
    if (m_parts.empty() || !graphics.renderer) return;
    const Vector2 feet = camera.WorldToScreenPoint(transform().position());
    const float reach = kReach * camera.pixelsPerUnit();
    if (feet.x < -reach || feet.y < -reach || feet.x > float(graphics.width) + reach ||
        feet.y > float(graphics.height) + reach)
        return;
    // The live alpha is used, not the blended one, so opacity does not ease with a change of
    // state.
    const float alpha = LivePose(-1, {}).alpha;
    ForEachShape(camera, [&](const Part&, const Drawn& d) {
        // Greying happens while drawing, so a change of grey needs no new solve.
        const engine::Color c = Greyed(d.layer->color, grey);
        const SDL_Color tint{engine::Color::ToByte(c.r), engine::Color::ToByte(c.g),
                             engine::Color::ToByte(c.b), engine::Color::ToByte(c.a * alpha)};
        if (tint.a == 0) return;
        const SDL_FRect rect{d.x, d.y, d.w, d.h};
        d.layer->sprite->Draw(graphics.renderer, rect, tint, d.mirrored, d.angle);
    });
}

std::optional<engine::Renderer::ScreenBox> PetRig::ScreenBounds(
    const engine::Camera& camera) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    ForEachShape(camera, [&](const Part& part, const Drawn& d) {
        // The shadow lies on the floor and is not part of the pet's own box.
        if (part.look.name == "shadow") return;
        // The box around the turned rectangle.
        const float r = d.angle * float(M_PI) / 180.0f;
        const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
        // A shape of 40 by 10 turned by 90 degrees needs a box of 10 by 40.
        const float w = d.w * c + d.h * s, h = d.w * s + d.h * c;
        const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
        // The first shape sets the corners; starting from the zeros would stretch the box to the
        // screen's corner.
        x0 = any ? std::min(x0, cx - w / 2) : cx - w / 2;
        y0 = any ? std::min(y0, cy - h / 2) : cy - h / 2;
        x1 = any ? std::max(x1, cx + w / 2) : cx + w / 2;
        y1 = any ? std::max(y1, cy + h / 2) : cy + h / 2;
        any = true;
    });
    // No visible shape besides the shadow means no box, rather than an empty one at the origin.
    if (!any) return std::nullopt;
    return ScreenBox{x0, y0, x1 - x0, y1 - y0};
}
