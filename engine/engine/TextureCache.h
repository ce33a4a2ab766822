#pragma once
#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures made from pictures, kept per renderer and per owner (a sprite, a light pass) under
// a key (a raster size). A texture belongs to the renderer that made it, so whoever destroys a
// renderer tells the cache first; owners drop theirs when they go.
class TextureCache {
public:
    // The texture stored for this renderer, owner and key; nullptr when there is none.
    static SDL_Texture* Find(SDL_Renderer* renderer, const void* owner, std::uint64_t key);
    // Keeps a texture (the cache destroys it later); replaces and destroys an older one.
    static void Store(SDL_Renderer* renderer, const void* owner, std::uint64_t key,
                      SDL_Texture* texture);
    // Destroys one texture, if there is one.
    static void Drop(SDL_Renderer* renderer, const void* owner, std::uint64_t key);
    // Destroys every texture of an owner, on every renderer.
    static void ForgetOwner(const void* owner);
    // Destroys every texture made for a renderer; call it before destroying the renderer.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // How many textures an owner holds over all renderers.
    static std::size_t Count(const void* owner);
};

}  // namespace engine
