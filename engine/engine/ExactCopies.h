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
// room's wall) is only made and drawn where it shows. The copies drawn last are kept, up to a
// number of sizes per picture and a memory budget over all pictures, so a gently pulsing sprite
// goes back and forth between a few copies and a room of pictures at many sizes keeps them all.
class ExactCopies {
public:
    static constexpr std::size_t kKeptSizes = 32;             // per picture
    static constexpr std::size_t kBudget = 32 * 1024 * 1024;  // bytes, over all pictures
    static constexpr int kTileWidth = 512;                    // pixels

    // `owner` keeps the textures in the TextureCache (they go with it).
    explicit ExactCopies(const void* owner);
    ~ExactCopies();
    ExactCopies(const ExactCopies&) = delete;
    ExactCopies& operator=(const ExactCopies&) = delete;

    // Draws the raster scaled into the destination, which lands on whole pixels as SDL places
    // any copy; mirrored horizontally when asked. False when a texture could not be made.
    bool Draw(SDL_Renderer* renderer, const SDL_Surface& raster, const SDL_FRect& destination,
              const SDL_Color& tint, bool mirrored);

    // How many sizes are kept now, over all renderers.
    std::size_t sizes() const { return m_sizes.size(); }
    // The memory the copies of every picture take now, bytes.
    static std::size_t BytesKept();

private:
    struct Size {
        SDL_Renderer* renderer;
        int width, height;
        bool mirrored;
        std::uint64_t lastUse;
        std::size_t bytes;  // of the tiles made so far
        std::vector<bool> opaqueTiles;
    };
    Size& Use(SDL_Renderer* renderer, int width, int height, bool mirrored);
    void Forget(const Size& size);
    void ForgetOldest();
    static void KeepWithinBudget(const ExactCopies* drawing);
    SDL_Texture* Tile(const SDL_Surface& raster, Size& size, int tile);

    const void* m_owner;
    std::vector<Size> m_sizes;
};

}  // namespace engine
