#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

namespace software {
class Picture;
}

// Textures made from pictures, kept per renderer and per owner (a sprite, a light pass) under
// a key (a raster size). A texture belongs to the renderer that made it, so whoever destroys a
// renderer tells the cache first; owners drop theirs when they go. A renderer that draws in
// memory gets pictures made for drawing by hand instead (software::Picture), kept the same way.
class TextureCache {
public:
    // The texture stored for this renderer, owner and key; nullptr when there is none.
    static SDL_Texture* Find(SDL_Renderer* renderer, const void* owner, std::uint64_t key);
    // Keeps a texture (the cache destroys it later); replaces and destroys an older one.
    static void Store(SDL_Renderer* renderer, const void* owner, std::uint64_t key,
                      SDL_Texture* texture);
    // The same for pictures drawn by hand.
    static const software::Picture* FindPicture(SDL_Renderer* renderer, const void* owner,
                                                std::uint64_t key);
    static const software::Picture* StorePicture(SDL_Renderer* renderer, const void* owner,
                                                 std::uint64_t key,
                                                 std::unique_ptr<software::Picture> picture);
    // Takes a picture out of the cache, to be kept elsewhere; nullptr when there is none.
    static std::unique_ptr<software::Picture> TakePicture(SDL_Renderer* renderer, const void* owner,
                                                          std::uint64_t key);
    // Destroys one texture or picture, if there is one.
    static void Drop(SDL_Renderer* renderer, const void* owner, std::uint64_t key);
    // Destroys every texture and picture of an owner, on every renderer.
    static void ForgetOwner(const void* owner);
    // Destroys every texture made for a renderer; call it before destroying the renderer.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // How many textures and pictures an owner holds over all renderers.
    static std::size_t Count(const void* owner);
};

}  // namespace engine
