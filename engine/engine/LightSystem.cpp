#include "engine/LightSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/ColorFilterSystem.h"
#include "engine/FrameDamage.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Light2D.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr int kGradientSize = 256;
constexpr int kInnerSteps = 16;  // gradients kept for inner radii in 1/16 steps
constexpr std::uint64_t kLightMapKey = ~std::uint64_t(0);
// Light changes slowly across the room, so its map is drawn at a quarter of the output's
// resolution and stretched smoothly over it: far less blending, no visible difference.
constexpr int kLightMapDownscale = 4;

int MapSide(int outputSide) {
    return std::max(1, (outputSide + kLightMapDownscale - 1) / kLightMapDownscale);
}

// Bright to the inner radius, then a smooth fall to nothing at the edge.
float Falloff(float distance, float inner) {
    if (distance >= 1) return 0;
    if (distance <= inner) return 1;
    float s = 1 - (distance - inner) / (1 - inner);
    return s * s * (3 - 2 * s);
}

SDL_Surface* MakeGradientSurface(float inner) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kGradientSize, kGradientSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const float half = kGradientSize / 2.0f;
    for (int y = 0; y < kGradientSize; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kGradientSize; ++x) {
            float d = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
            Uint8 v = Color::ToByte(Falloff(d, inner));
            Uint8* px = row + x * 4;
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    return surface;
}

// Where a lamp falls on a map of `width` x `height` cells.
LightSystem::LightOnMap PlaceOnMap(const Light2D& light, const Camera& camera, int width,
                                   int height) {
    LightSystem::LightOnMap m;
    m.inner = std::clamp(light.innerRadius / light.radius, 0.0f, 1.0f);
    m.c = light.color * light.intensity;
    m.centre = camera.WorldToScreenPoint(light.transform().position()) / float(kLightMapDownscale);
    m.r = light.radius * camera.pixelsPerUnit() / float(kLightMapDownscale);
    m.x0 = std::max(0, int(std::floor(m.centre.x - m.r)));
    m.x1 = std::min(width, int(std::ceil(m.centre.x + m.r)));
    m.y0 = std::max(0, int(std::floor(m.centre.y - m.r)));
    m.y1 = std::min(height, int(std::ceil(m.centre.y + m.r)));
    return m;
}

// Adds a point light's falloff onto one row of map cells (red, green, blue sums).
void AddToRow(const LightSystem::LightOnMap& m, int y, float* sums) {
    if (y < m.y0 || y >= m.y1) return;
    float dy = (float(y) + 0.5f - m.centre.y) / m.r;
    for (int x = m.x0; x < m.x1; ++x) {
        float dx = (float(x) + 0.5f - m.centre.x) / m.r;
        float d2 = dx * dx + dy * dy;
        if (d2 >= 1) continue;
        float f = Falloff(std::sqrt(d2), m.inner);
        float* cell = &sums[std::size_t(x) * 3];
        cell[0] += m.c.r * f;
        cell[1] += m.c.g * f;
        cell[2] += m.c.b * f;
    }
}

void SetDrawColor(SDL_Renderer* renderer, const Color& c) {
    SDL_SetRenderDrawColor(renderer, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                           255);
}

}  // namespace

LightSystem::~LightSystem() {
    TextureCache::ForgetOwner(this);
}

void LightSystem::Add(Light2D* light) {
    if (std::find(m_lights.begin(), m_lights.end(), light) == m_lights.end())
        m_lights.push_back(light);
}

void LightSystem::Remove(Light2D* light) {
    std::erase(m_lights, light);
}

bool LightSystem::AnyActive() const {
    return std::any_of(m_lights.begin(), m_lights.end(),
                       [](const Light2D* l) { return l->isActiveAndEnabled(); });
}

Color LightSystem::AmbientLight() const {
    Color sum{0, 0, 0, 1};
    for (const Light2D* l : m_lights) {
        if (!l->isActiveAndEnabled() || l->lightType != Light2D::Type::Global) continue;
        sum.r += l->color.r * l->intensity;
        sum.g += l->color.g * l->intensity;
        sum.b += l->color.b * l->intensity;
    }
    return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), 1};
}

SDL_Texture* LightSystem::LightMap(const Graphics& g) {
    SDL_Texture* map = TextureCache::Find(g.renderer, this, kLightMapKey);
    int w = 0, h = 0;
    if (map && SDL_QueryTexture(map, nullptr, nullptr, &w, &h) == 0 && w == MapSide(g.width) &&
        h == MapSide(g.height))
        return map;
    map = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                            MapSide(g.width), MapSide(g.height));
    if (!map) return nullptr;
    SDL_SetTextureBlendMode(map, SDL_BLENDMODE_MOD);
    SDL_SetTextureScaleMode(map, SDL_ScaleModeLinear);
    TextureCache::Store(g.renderer, this, kLightMapKey, map);
    return map;
}

SDL_Texture* LightSystem::Gradient(SDL_Renderer* renderer, float innerFraction) {
    int step = std::clamp(int(std::lround(innerFraction * kInnerSteps)), 0, kInnerSteps - 1);
    if (SDL_Texture* cached = TextureCache::Find(renderer, this, std::uint64_t(step)))
        return cached;
    SDL_Surface* surface = MakeGradientSurface(float(step) / kInnerSteps);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureCache::Store(renderer, this, std::uint64_t(step), texture);
    return texture;
}

void LightSystem::AddPointLight(const Light2D& light, const Camera& camera,
                                SDL_Renderer* renderer) {
    if (light.radius <= 0 || light.intensity <= 0) return;
    SDL_Texture* gradient =
        Gradient(renderer, std::clamp(light.innerRadius / light.radius, 0.0f, 1.0f));
    if (!gradient) return;
    Color c = light.color * light.intensity;
    SDL_SetTextureColorMod(gradient, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b));
    Vector2 centre =
        camera.WorldToScreenPoint(light.transform().position()) / float(kLightMapDownscale);
    float r = light.radius * camera.pixelsPerUnit() / float(kLightMapDownscale);
    SDL_FRect rect{centre.x - r, centre.y - r, 2 * r, 2 * r};
    SDL_RenderCopyF(renderer, gradient, nullptr, &rect);
}

void LightSystem::Render(Scene& scene, Graphics& graphics) {
    ColorFilterSystem* filter = scene.FindSystem<ColorFilterSystem>();
    if (filter) filter->ForgetTintedWhileLit();
    Camera* camera = Camera::ForScene(scene);
    if (!camera || !graphics.renderer || !AnyActive()) return;
    camera->SetPixelSize(graphics.width, graphics.height);
    // Stretching the map over the frame is the slowest thing SDL's software renderer does:
    // a frame in memory is lit by hand instead.
    if (graphics.pixels && !SDL_GetRenderTarget(graphics.renderer) &&
        LightInMemory(scene, *camera, graphics, filter))
        return;
    LightThroughRenderer(*camera, graphics);
}

// The night filter multiplies every pixel again after the interface is drawn. Where the
// interface will not draw, the two multiplies are done one after the other in the same sweep,
// each rounded as in its own pass, so the frame is the same to the bit with one sweep fewer.
bool LightSystem::LightInMemory(Scene& scene, const Camera& camera, Graphics& graphics,
                                ColorFilterSystem* filter) {
    FillLightMap(camera, graphics.width, graphics.height);
    SDL_RenderFlush(graphics.renderer);  // the world drawn so far, into the pixels
    std::array<std::uint8_t, 3> colour;
    if (!filter || !filter->FrameColour(colour) || !AreasBeforeFilter(scene, *filter, graphics))
        return software::MultiplyByLight(*graphics.pixels, m_map, &m_stretched);
    m_covered.Cover(m_areas, graphics.pixels->w, graphics.pixels->h);
    if (!software::MultiplyByLightThenColour(*graphics.pixels, m_map, &m_stretched, colour[0],
                                             colour[1], colour[2], m_covered))
        return false;
    filter->TintedWhileLit(*graphics.pixels, colour, m_covered);
    return true;
}

// Where the passes drawn after this one and before the filter will draw; false when one of
// them cannot tell, or the filter does not come after the light.
bool LightSystem::AreasBeforeFilter(Scene& scene, const ColorFilterSystem& filter,
                                    const Graphics& graphics) {
    scene.DrawingOrder(m_passes);
    auto light = std::find(m_passes.begin(), m_passes.end(), this);
    auto last = std::find(m_passes.begin(), m_passes.end(), &filter);
    if (light == m_passes.end() || last == m_passes.end() || last < light) return false;
    m_areas.clear();
    for (auto pass = light + 1; pass != last; ++pass)
        if (!(*pass)->AreasToDraw(scene, graphics, m_areas)) return false;
    return true;
}

// The same map the renderer draws, made by hand: the global light everywhere, each point
// light's falloff added within its radius.
void LightSystem::FillLightMap(const Camera& camera, int width, int height) {
    const int w = MapSide(width), h = MapSide(height);
    const Color ambient = AmbientLight();
    // The lamps of a room mostly stand still: the map is made again only when a light, the
    // ambient light or the view has changed since the last frame.
    m_key.assign({float(w), float(h), ambient.r, ambient.g, ambient.b});
    for (const Light2D* l : m_lights)
        if (l->isActiveAndEnabled() && l->lightType == Light2D::Type::Point) {
            Vector2 centre = camera.WorldToScreenPoint(l->transform().position());
            m_key.insert(m_key.end(),
                         {centre.x, centre.y, l->radius * camera.pixelsPerUnit(), l->innerRadius,
                          l->color.r, l->color.g, l->color.b, l->intensity});
        }
    if (m_key == m_mapKey && m_map.width == w && m_map.height == h) return;
    m_mapKey = m_key;
    m_lightsOnMap.clear();
    for (const Light2D* l : m_lights)
        if (l->isActiveAndEnabled() && l->lightType == Light2D::Type::Point && l->radius > 0 &&
            l->intensity > 0)
            m_lightsOnMap.push_back(PlaceOnMap(*l, camera, w, h));
    // A row at a time: the light summed in floats (the global light, then each lamp in turn),
    // then turned into bytes.
    const std::size_t rowCells = std::size_t(w) * 3;
    m_rowSums.resize(rowCells);
    m_map.rgb.resize(rowCells * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        for (std::size_t i = 0; i < rowCells; i += 3) {
            m_rowSums[i] = ambient.r;
            m_rowSums[i + 1] = ambient.g;
            m_rowSums[i + 2] = ambient.b;
        }
        for (const LightOnMap& m : m_lightsOnMap)
            AddToRow(m, y, m_rowSums.data());
        std::uint8_t* bytes = &m_map.rgb[rowCells * std::size_t(y)];
        for (std::size_t i = 0; i < rowCells; ++i)
            bytes[i] = Color::ToByte(std::min(m_rowSums[i], 1.0f));
    }
    m_map.width = w;
    m_map.height = h;
    ++m_map.version;
}

void LightSystem::LightThroughRenderer(const Camera& camera, Graphics& graphics) {
    SDL_Texture* map = LightMap(graphics);
    if (!map) {
        Log::Error(std::string("The lights cannot be drawn: ") + SDL_GetError());
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(graphics.renderer);
    SDL_SetRenderTarget(graphics.renderer, map);
    SetDrawColor(graphics.renderer, AmbientLight());
    SDL_RenderClear(graphics.renderer);
    for (const Light2D* l : m_lights)
        if (l->isActiveAndEnabled() && l->lightType == Light2D::Type::Point)
            AddPointLight(*l, camera, graphics.renderer);
    SDL_SetRenderTarget(graphics.renderer, previous);
    software::DrawnBySdl(graphics.renderer);
    SDL_RenderCopy(graphics.renderer, map, nullptr, nullptr);
}

}  // namespace engine
