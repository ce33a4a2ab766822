#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

namespace software {
class Picture;
}

// Small pictures the budget of PictureMemory let go, set aside in a share of memory of their
// own. At a large screen the room's pictures do not all fit the budget, so a pet's breathing
// parts and the particles' sizes are let go and wanted again a few frames later: making them
// again means rasterising the vector art anew and scaling it. Taken back from here instead,
// they are the same pixels (a raster is the same from its source, a copy the same from its
// raster), found in a look-up. The budget still counts them as let go and made again, exactly
// as before, so what it keeps and lets go does not change; only the making gets cheap. The
// oldest set aside go first when the share is full, copies before rasters; the share shrinks
// by what the budget holds past its own, and the spares all go when a large picture is made (a
// view opening over a full room), so that they do not add to the drawing's peak of memory.
class SparePictures {
public:
    static constexpr std::size_t kBytes = 8 * 1024 * 1024;  // the whole share
    static constexpr std::size_t kLargest = 256 * 1024;     // of one picture set aside
    // A picture this large being made (a view's panel, a piece of the room coming into view)
    // takes the room of every spare, and none is set aside for a second after.
    static constexpr std::size_t kMakesWay = 1024 * 1024;
    static constexpr long kClosedFrames = 60;

    // What a spare picture was made as: its keeper (a raster, a picture's copies), the renderer
    // it was made for (or none), what it was made from (a copy's raster, or none) and a number
    // the keeper gives it (a copy's size).
    struct Key {
        const void* owner = nullptr;
        const void* renderer = nullptr;
        const void* from = nullptr;
        std::uint64_t what = 0;
        bool operator==(const Key&) const = default;
    };

    // Sets a picture aside; one too large for the share is freed at once.
    static void KeepPicture(const Key& key, std::unique_ptr<software::Picture> picture);
    static void KeepRaster(const Key& key, SDL_Surface* raster);  // takes the surface
    // The picture or raster set aside under the key, taken out; nullptr when there is none.
    static std::unique_ptr<software::Picture> TakePicture(const Key& key);
    static SDL_Surface* TakeRaster(const Key& key);  // the caller frees it

    // Frees what an owner set aside (it is going), or only what it made for a renderer.
    static void ForgetOwner(const void* owner);
    static void ForgetRenderer(const void* owner, const void* renderer);

    // Frees the oldest spares beyond the share, less what the budget holds past its own.
    static void Fit();
    // Frees every spare and sets none aside for kClosedFrames: a large picture is being made.
    static void MakeWay();
    // The bytes set aside now, and how many pictures and rasters were taken back so far.
    static std::size_t BytesKept();
    static std::size_t TakenBack();
    // Sets the share (tests; the game keeps kBytes). Frees the oldest beyond it.
    static void SetShare(std::size_t bytes);
};

}  // namespace engine
