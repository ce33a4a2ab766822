#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Compositor.h"
#include "engine/CoveredPlaces.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

// Drawing again only what changed. In the room most of a frame is the picture of the last one:
// the wall, the floor and the furniture stand still while a cat breathes. A frame drawn in
// memory is first gathered as a list (each picture put into it with its place, turn and tint;
// the clear, the light and the night filter), nothing drawn yet; the list is compared with the
// last frame's, and only the rectangles where the two differ are drawn, by playing the list
// again clipped to each of them, then put on the screen. Where much changed (the camera moved,
// the lights or the filter changed) the whole list is played, which is the frame as before.
// Every pixel comes out as a whole redraw gives it, since each draw's pixels do not depend on
// the clip. Anything drawn into the frame some other way (through SDL) says so with
// DrawnBySdl, and the frame is then drawn again whole, ungathered. For the engine's drawing code.
namespace engine::software {

class CoveredSpans;
struct LightMap;
struct StretchedLight;

// One frame in memory's drawing, gathered and played over what changed since the last one.
class FrameDamage {
public:
    // At most this many rectangles are drawn and put on the screen; more are joined.
    static constexpr std::size_t kMostBoxes = 8;
    // Changed places kept apart while the lists are compared, before they are joined.
    static constexpr std::size_t kMostGathered = 32;
    // Past this share of the frame changed, the whole frame is drawn: one pass over every pixel
    // costs less than many rectangles' edges, and the screen takes one picture.
    static constexpr double kWholeShare = 0.6;
    // A draw is played over at most this many rectangles that later opaque pictures leave
    // uncovered; past that, over all of it (what it draws under them is painted over anyway).
    static constexpr std::size_t kMostPieces = 48;
    // Opaque places smaller than this (pixels) are not kept as covering: a pet's small parts
    // would cut the draws below them into pieces for little.
    static constexpr long long kSmallestCover = 1024;

    FrameDamage() = default;
    ~FrameDamage();
    FrameDamage(const FrameDamage&) = delete;
    FrameDamage& operator=(const FrameDamage&) = delete;

    // Starts gathering what `renderer` draws into `pixels` (its own picture) this frame.
    void Begin(SDL_Renderer* renderer, SDL_Surface* pixels);
    // Stops gathering. False when something was drawn past the list: the caller draws the
    // frame again, ungathered (the next frame compares with nothing and is drawn whole). Else
    // the frame is drawn: the rectangles that changed, or all of it when `whole` is asked, when
    // much changed or when there is no last frame to compare with (the first, a new size).
    bool Finish(bool whole = false);
    // Forgets the last frame: the next one is drawn whole.
    void Forget();

    // What the last Finish drew: the whole frame, or these rectangles (none when nothing
    // changed), in frame pixels.
    bool drewWhole() const { return m_drewWhole; }
    const std::vector<PixelBox>& drawn() const { return m_drawn; }
    // The pixels the last Finish left out of its draws and passes, since later opaque pictures
    // cover them.
    long long leftOut() const { return m_leftOut; }

    // One thing drawn into the frame, as it was asked for.
    struct Command {
        // LightThenColour: the light and the night filter in one sweep, all but the
        // interface's places, which ColourWithin tints after the interface.
        enum class Kind : std::uint8_t {
            Draw,
            Turned,
            Fill,
            Clear,
            Light,
            Colour,
            LightThenColour,
            ColourWithin
        };
        Kind kind = Kind::Draw;
        PixelBox box;            // the pixels it may change
        std::uint64_t what = 0;  // the picture's serial, the light map's version, a colour
        int x = 0, y = 0;
        double degrees = 0;
        float fx = 0, fy = 0, fw = 0, fh = 0;
        Tint tint;
        Frame frame;
        // Only for playing this frame's list (never followed in the last frame's).
        const void* source = nullptr;         // the Picture or the LightMap
        StretchedLight* stretched = nullptr;  // the light's rows kept by its pass
        // The interface's places, kept by the light's and the filter's passes. They are not
        // compared: a pixel comes out the same whether it was in them or not, unless the
        // interface draws on it, and those draws are compared.
        const CoveredSpans* spans = nullptr;
        bool Same(const Command& other) const;
    };

    // The gathering in progress, for the drawing functions; nullptr when none.
    static FrameDamage* Gathering();
    bool Gathers(const std::uint8_t* pixels) const;
    void Keep(const Command& command) { m_now.push_back(command); }
    void DrawnBySdl() { m_sdlDrew = true; }
    SDL_Renderer* renderer() const { return m_renderer; }
    const SDL_Surface* surface() const { return m_surface; }

private:
    void KeepMap(Command command, const LightMap& light);
    friend bool KeepLight(SDL_Surface&, const LightMap&, StretchedLight*, const SDL_Rect*);
    friend bool KeepLightThenColour(SDL_Surface&, const LightMap&, StretchedLight*, std::uint8_t,
                                    std::uint8_t, std::uint8_t, const CoveredSpans&,
                                    const SDL_Rect*);
    bool Matches(const Command& now, const Command& last) const;
    bool SameLight(const Command& now, const Command& last) const;
    void Compare();
    void AddChanged(const PixelBox& box);
    void JoinBoxes();
    void Play(const PixelBox& box);
    void LeaveOutCovered(const PixelBox& box);
    void AddCover(const Command& c);
    void PlayPart(const Command& c, const PixelBox& part);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::uint8_t* m_lastPixels = nullptr;
    int m_lastW = 0, m_lastH = 0, m_lastPitch = 0;
    bool m_haveLast = false;
    bool m_sdlDrew = false;
    std::vector<Command> m_now, m_last;
    std::vector<std::uint8_t> m_nowMaps, m_lastMaps;  // the light maps' cells of each frame
    // What each draw of the list being played leaves to draw: m_piecesOf[i] is the first of
    // draw i's rectangles in m_pieces and how many.
    CoveredPlaces m_covered;
    std::vector<PixelBox> m_pieces;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_piecesOf;
    std::vector<PixelBox> m_changed;
    std::vector<PixelBox> m_drawn;
    bool m_drewWhole = true;
    long long m_leftOut = 0;
};

// For the drawing functions: each keeps its call while a frame is being gathered (true) and
// is drawn when the list is played; false when nothing gathers these pixels (draw now).
bool KeepDraw(const Frame& frame, const Picture& picture, int x, int y, Tint tint);
bool KeepTurned(const Frame& frame, const Picture& picture, int x, int y, double degrees,
                Tint tint);
bool KeepFill(const Frame& frame, float x, float y, float width, float height, Tint colour);
bool KeepClear(SDL_Surface& target, std::uint32_t pixel);
bool KeepLight(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
               const SDL_Rect* only);
bool KeepColour(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                const SDL_Rect* only);
bool KeepLightThenColour(SDL_Surface& target, const LightMap& light, StretchedLight* kept,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         const CoveredSpans& lightOnly, const SDL_Rect* only);
bool KeepColourWithin(SDL_Surface& target, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      const CoveredSpans& within, const SDL_Rect* only);

// Something was drawn by SDL into the renderer's frame in memory: a frame being gathered is
// then drawn again whole.
void DrawnBySdl(SDL_Renderer* renderer);

}  // namespace engine::software
