#include "engine/SparePictures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Compositor.h"
#include "engine/PictureMemory.h"

namespace engine {

namespace {

struct Spare {
    SparePictures::Key key;
    std::unique_ptr<software::Picture> picture;
    SDL_Surface* raster = nullptr;
    std::size_t bytes = 0;
};

// Oldest first. Sprites held in static caches may go at exit after this list: the flags
// (constant-initialised, never destroyed) tell whether it was made and whether it is gone.
bool g_alive = false, g_gone = false;
struct Store {
    std::vector<Spare> spares;
    std::size_t bytes = 0;
    std::size_t share = SparePictures::kBytes;
    std::size_t takenBack = 0;
    long closedUntil = 0;  // the frame from which spares are set aside again
    Store() { g_alive = true; }
    ~Store() {
        g_alive = false;
        g_gone = true;
        for (Spare& s : spares)
            SDL_FreeSurface(s.raster);
    }
};

Store& S() {
    static Store store;
    return store;
}

void Free(Spare& s) {
    S().bytes -= s.bytes;
    s.bytes = 0;
    SDL_FreeSurface(s.raster);
    s.raster = nullptr;
    s.picture.reset();
}

// The share less what the budget holds beyond its own: a view opening over a full room (the
// picture memory's peak) takes the room of the spares.
std::size_t Room() {
    const std::size_t kept = PictureMemory::BytesKept(), budget = PictureMemory::budget();
    const std::size_t over = kept > budget ? kept - budget : 0;
    return S().share > over ? S().share - over : 0;
}

// Copies go first, the oldest first: a raster costs several times more to make again than a
// copy of about its size.
void FreeOldestBeyond(std::size_t room) {
    Store& store = S();
    for (bool rasters : {false, true})
        for (Spare& s : store.spares) {
            if (store.bytes <= room) break;
            if ((s.raster != nullptr) == rasters && s.bytes > 0) Free(s);
        }
    std::erase_if(store.spares, [](const Spare& s) { return !s.raster && !s.picture; });
}

void Keep(Spare spare) {
    const std::size_t room = g_gone || PictureMemory::Frame() < S().closedUntil ? 0 : Room();
    if (spare.bytes > SparePictures::kLargest || spare.bytes > room) {
        SDL_FreeSurface(spare.raster);
        return;
    }
    FreeOldestBeyond(room - spare.bytes);
    S().bytes += spare.bytes;
    S().spares.push_back(std::move(spare));
}

// The spare under the key, out of the store; an empty one when there is none.
Spare Take(const SparePictures::Key& key) {
    if (!g_alive) return {};
    auto& spares = S().spares;
    auto found =
        std::find_if(spares.rbegin(), spares.rend(), [&](const Spare& s) { return s.key == key; });
    if (found == spares.rend()) return {};
    Spare taken = std::move(*found);
    spares.erase(std::next(found).base());
    S().bytes -= taken.bytes;
    ++S().takenBack;
    return taken;
}

template <typename Gone>
void ForgetIf(Gone gone) {
    if (!g_alive) return;
    std::erase_if(S().spares, [&](Spare& s) {
        if (!gone(s.key)) return false;
        Free(s);
        return true;
    });
}

}  // namespace

void SparePictures::KeepPicture(const Key& key, std::unique_ptr<software::Picture> picture) {
    if (!picture) return;
    const std::size_t bytes = picture->bytes();
    Keep({key, std::move(picture), nullptr, bytes});
}

void SparePictures::KeepRaster(const Key& key, SDL_Surface* raster) {
    if (!raster) return;
    Keep({key, nullptr, raster, std::size_t(raster->pitch) * std::size_t(raster->h)});
}

std::unique_ptr<software::Picture> SparePictures::TakePicture(const Key& key) {
    Spare taken = Take(key);
    SDL_FreeSurface(taken.raster);
    return std::move(taken.picture);
}

SDL_Surface* SparePictures::TakeRaster(const Key& key) {
    return Take(key).raster;
}

void SparePictures::ForgetOwner(const void* owner) {
    ForgetIf([&](const Key& k) { return k.owner == owner; });
}

void SparePictures::ForgetRenderer(const void* owner, const void* renderer) {
    ForgetIf([&](const Key& k) { return k.owner == owner && k.renderer == renderer; });
}

std::size_t SparePictures::BytesKept() {
    return g_alive ? S().bytes : 0;
}

std::size_t SparePictures::TakenBack() {
    return g_alive ? S().takenBack : 0;
}

void SparePictures::Fit() {
    if (g_alive && S().bytes > 0) FreeOldestBeyond(Room());
}

void SparePictures::MakeWay() {
    if (g_gone) return;
    S().closedUntil = PictureMemory::Frame() + kClosedFrames;
    FreeOldestBeyond(0);
}

void SparePictures::SetShare(std::size_t bytes) {
    S().share = bytes;
    Fit();
}

}  // namespace engine
