#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture's copies at the exact whole-pixel sizes it is drawn at, for a renderer that draws in
// software. There, scaling a picture on every draw costs temporary pictures and an extra pass,
// while a copy of the right size costs only its blend. Each copy is scaled once from the
// picture's raster, in columns of tiles, so that a picture much wider than the screen (the
// room's wall) is only made and drawn where it shows. The sizes drawn last are kept, so a
// gently pulsing sprite goes back and forth between a few copies.
class ExactCopies {
public:
    static constexpr std::size_t kKeptSizes = 12;
    static constexpr int kTileWidth = 512;  // pixels

    // `owner` keeps the textures in the TextureCache (they go with it).
    explicit ExactCopies(const void* owner) : m_owner(owner) {}

    // Draws the raster scaled into the destination, which lands on whole pixels as SDL places
    // any copy; mirrored horizontally when asked. False when a texture could not be made.
    bool Draw(SDL_Renderer* renderer, const SDL_Surface& raster, const SDL_FRect& destination,
              const SDL_Color& tint, bool mirrored);

    // How many sizes are kept now, over all renderers.
    std::size_t sizes() const { return m_sizes.size(); }

private:
    struct Size {
        SDL_Renderer* renderer;
        int width, height;
        bool mirrored;
        std::uint64_t lastUse;
    };
    void Use(SDL_Renderer* renderer, int width, int height, bool mirrored);
    void Forget(const Size& size);
    SDL_Texture* Tile(SDL_Renderer* renderer, const SDL_Surface& raster, int width, int height,
                      bool mirrored, int tile);

    const void* m_owner;
    std::vector<Size> m_sizes;
};

}  // namespace engine
