/*
 * Keeps SDL textures and hand-drawn pictures in two maps, first by renderer, then by owner and
 * key, and frees them when they are replaced, dropped or forgotten. Textures are raw pointers, so
 * each removal destroys them explicitly, while pictures free themselves through unique_ptr. Both
 * maps live in one static storage built on first use, and the removing and counting calls check a
 * flag first, so they do nothing before it exists or after it is destroyed.
 */
#include "engine/TextureCache.h"

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/Compositor.h"
#include "engine/PictureMemory.h"

namespace engine {

namespace {
using Key = std::pair<const void*, std::uint64_t>;
using PerRenderer = std::map<Key, SDL_Texture*>;
using PicturesPerRenderer = std::map<Key, std::unique_ptr<software::Picture>>;

struct Storage {
    std::map<SDL_Renderer*, PerRenderer> textures;
    std::map<SDL_Renderer*, PicturesPerRenderer> pictures;
    Storage();
    ~Storage();
};

// Sprites held in other static caches are destroyed at exit, possibly after the storage: this
// flag (constant-initialised, never destroyed) tells them that there is nothing left to drop.
bool g_storageAlive = false;

Storage::Storage() {
    g_storageAlive = true;
}
// At exit the renderers are gone with SDL; their textures went with them.
Storage::~Storage() {
    g_storageAlive = false;
}

Storage& S() {
    static Storage storage;
    return storage;
}
}  // namespace

SDL_Texture* TextureCache::Find(SDL_Renderer* renderer, const void* owner, std::uint64_t key) {
    auto r = S().textures.find(renderer);
    if (r == S().textures.end()) return nullptr;
    auto t = r->second.find({owner, key});
    return t == r->second.end() ? nullptr : t->second;
}

// Takes ownership of the texture. A pointer to the replaced texture, obtained earlier from Find,
// is dangling afterwards.
void TextureCache::Store(SDL_Renderer* renderer, const void* owner, std::uint64_t key,
                         SDL_Texture* texture) {
    SDL_Texture*& slot = S().textures[renderer][{owner, key}];
    // Storing the same texture again must not destroy it, since the slot goes on holding it.
    if (slot && slot != texture) SDL_DestroyTexture(slot);
    slot = texture;
}

// The cache still owns the result, which stays valid until that entry is replaced, taken, dropped
// or forgotten.
const software::Picture* TextureCache::FindPicture(SDL_Renderer* renderer, const void* owner,
                                                   std::uint64_t key) {
    auto r = S().pictures.find(renderer);
    if (r == S().pictures.end()) return nullptr;
    auto p = r->second.find({owner, key});
    return p == r->second.end() ? nullptr : p->second.get();
}

const software::Picture* TextureCache::StorePicture(SDL_Renderer* renderer, const void* owner,
                                                    std::uint64_t key,
                                                    std::unique_ptr<software::Picture> picture) {
    auto& slot = S().pictures[renderer][{owner, key}];
    slot = std::move(picture);
    return slot.get();
}

// Hands ownership to the caller and removes the entry, so a later FindPicture with the same key
// returns nullptr until another is stored.
std::unique_ptr<software::Picture> TextureCache::TakePicture(SDL_Renderer* renderer,
                                                             const void* owner, std::uint64_t key) {
    if (!g_storageAlive) return nullptr;
    auto r = S().pictures.find(renderer);
    if (r == S().pictures.end()) return nullptr;
    auto p = r->second.find({owner, key});
    if (p == r->second.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the picture along with its entry.
    std::unique_ptr<software::Picture> taken = std::move(p->second);
    r->second.erase(p);
    return taken;
}

// A key may hold both a picture and a texture, as the maps are separate; both go.
void TextureCache::Drop(SDL_Renderer* renderer, const void* owner, std::uint64_t key) {
    if (!g_storageAlive) return;
    if (auto p = S().pictures.find(renderer); p != S().pictures.end())
        p->second.erase({owner, key});
    auto r = S().textures.find(renderer);
    if (r == S().textures.end()) return;
    auto t = r->second.find({owner, key});
    if (t == r->second.end()) return;
    SDL_DestroyTexture(t->second);
    r->second.erase(t);
}

// Owners are told apart by address alone, so one must be forgotten before its address is reused,
// or a new owner there would find the old entries.
void TextureCache::ForgetOwner(const void* owner) {
    if (!g_storageAlive) return;
    for (auto& [renderer, pictures] : S().pictures)
        std::erase_if(pictures, [&](const auto& entry) { return entry.first.first == owner; });
    for (auto& [renderer, textures] : S().textures) {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->first.first == owner) {
                SDL_DestroyTexture(it->second);
                // Erasing invalidates this iterator, so the loop goes on from the one erase
                // returns.
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TextureCache::ForgetRenderer(SDL_Renderer* renderer) {
    if (!g_storageAlive) return;
    // The budget's count of what was kept for it goes first, while the copies are still here.
    PictureMemory::ForgetRenderer(renderer);
    S().pictures.erase(renderer);
    auto r = S().textures.find(renderer);
    if (r == S().textures.end()) return;
    // Textures are destroyed while their renderer still exists, because SDL frees a renderer's
    // textures with it and these pointers would then dangle.
    for (auto& [key, texture] : r->second)
        SDL_DestroyTexture(texture);
    S().textures.erase(r);
}

// An owner with one key stored on two renderers counts as two.
std::size_t TextureCache::Count(const void* owner) {
    if (!g_storageAlive) return 0;
    std::size_t count = 0;
    for (auto& [renderer, textures] : S().textures)
        for (auto& [key, texture] : textures)
            if (key.first == owner) ++count;
    for (auto& [renderer, pictures] : S().pictures)
        for (auto& [key, picture] : pictures)
            if (key.first == owner) ++count;
    return count;
}

}  // namespace engine
