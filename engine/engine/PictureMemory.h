#pragma once
#include <cstddef>

struct SDL_Renderer;

namespace engine {

// The pixels the drawing keeps so that it need not make them again: rasters of vector art and
// the exact-size copies made from them. Everything kept can be made again with the same
// pixels, so it all shares one byte budget. When the budget is spent, what has gone unused
// longest makes room, but only what has been unused for a while or was drawn in a single
// frame (the sizes a view passes through as it opens), and rasters as soon as their copies are
// made. Pictures in use are never pushed out by each other: past the budget they are kept
// still, so a room of more sizes than fit never makes and drops the same copies every frame.
class PictureMemory {
public:
    static constexpr std::size_t kBudget = 32 * 1024 * 1024;  // bytes, the game's default
    static constexpr long kUnusedFrames = 60;                 // kept pixels unused this long may go
    static constexpr long kBriefFrames = 1;  // pixels used in one frame only, after this long

    // When a thing kept was first and last used, in frames seen drawing.
    struct Use {
        long first = 0;
        long last = 0;
        // May go as soon as it is not in use (a raster, once its copies are made): after the
        // frame that made it, or after its last frame when used in several.
        bool soon = false;
        // Whether it may go now to make room.
        bool Droppable(long frame) const;
        // The first frame at which it may go.
        long DroppableFrom() const;
    };

    // Something that keeps pixels for drawing (a picture's rasters, its copies). It registers
    // itself while it lives; the budget asks it for its oldest droppable pixels.
    class Keeper {
    public:
        Keeper();
        virtual ~Keeper();
        Keeper(const Keeper&) = delete;
        Keeper& operator=(const Keeper&) = delete;

        // The use of the least recently used pixels it holds that may go at this frame, or
        // nullptr; lowers `soonest` to the first frame at which any of them may go.
        virtual const Use* OldestDroppable(long frame, long& soonest) const = 0;
        // Drops the pixels of a use it returned (and tells the budget their bytes are free).
        virtual void Drop(const Use& use) = 0;
        // Lets go of what it keeps for a renderer that is going away.
        virtual void ForgetRenderer(SDL_Renderer* renderer) { (void)renderer; }
    };

    // Frames seen drawing, counted on even when the game's frame count starts again with a
    // scene.
    static long Frame();
    // A fresh use at this frame.
    static Use UseNow();

    // Frees droppable pixels until `bytes` more fit in the budget; false when they cannot.
    static bool MakeRoom(std::size_t bytes);
    // Keeps one use from going while it is being drawn from (the raster a picture is making
    // copies from); nullptr when none is.
    static void Pin(const Use* use);
    // Tells every keeper that a renderer is going: the copies made for it go with it and no
    // longer count, however recently they were drawn.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Counts pixels kept or dropped.
    static void Kept(std::size_t bytes);
    static void Dropped(std::size_t bytes);

    // The bytes of every picture's kept pixels now.
    static std::size_t BytesKept();
    static std::size_t budget();
    // Sets the budget (tests and benchmarks; the game keeps kBudget).
    static void SetBudget(std::size_t bytes);
};

}  // namespace engine
