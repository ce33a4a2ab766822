#include "engine/LightSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/FrameDamage.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Light2D.h"
#include "engine/Log.h"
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

// Adds a point light's falloff onto map cells (red, green, blue sums) within its radius.
void AddPointLightByHand(const Light2D& light, const Camera& camera, int width, int height,
                         std::vector<float>& sums) {
    if (light.radius <= 0 || light.intensity <= 0) return;
    const float inner = std::clamp(light.innerRadius / light.radius, 0.0f, 1.0f);
    const Color c = light.color * light.intensity;
    Vector2 centre =
        camera.WorldToScreenPoint(light.transform().position()) / float(kLightMapDownscale);
    const float r = light.radius * camera.pixelsPerUnit() / float(kLightMapDownscale);
    const int x0 = std::max(0, int(std::floor(centre.x - r))),
              x1 = std::min(width, int(std::ceil(centre.x + r)));
    const int y0 = std::max(0, int(std::floor(centre.y - r))),
              y1 = std::min(height, int(std::ceil(centre.y + r)));
    for (int y = y0; y < y1; ++y) {
        float dy = (float(y) + 0.5f - centre.y) / r;
        for (int x = x0; x < x1; ++x) {
            float dx = (float(x) + 0.5f - centre.x) / r;
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            float f = Falloff(std::sqrt(d2), inner);
            float* cell = &sums[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            cell[0] += c.r * f;
            cell[1] += c.g * f;
            cell[2] += c.b * f;
        }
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
    Camera* camera = Camera::ForScene(scene);
    if (!camera || !graphics.renderer || !AnyActive()) return;
    camera->SetPixelSize(graphics.width, graphics.height);
    // Stretching the map over the frame is the slowest thing SDL's software renderer does:
    // a frame in memory is lit by hand instead.
    if (graphics.pixels && !SDL_GetRenderTarget(graphics.renderer) &&
        LightInMemory(*camera, graphics))
        return;
    LightThroughRenderer(*camera, graphics);
}

bool LightSystem::LightInMemory(const Camera& camera, Graphics& graphics) {
    FillLightMap(camera, graphics.width, graphics.height);
    SDL_RenderFlush(graphics.renderer);  // the world drawn so far, into the pixels
    return software::MultiplyByLight(*graphics.pixels, m_map, &m_stretched);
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
    m_sums.resize(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < m_sums.size(); i += 3) {
        m_sums[i] = ambient.r;
        m_sums[i + 1] = ambient.g;
        m_sums[i + 2] = ambient.b;
    }
    for (const Light2D* l : m_lights)
        if (l->isActiveAndEnabled() && l->lightType == Light2D::Type::Point)
            AddPointLightByHand(*l, camera, w, h, m_sums);
    m_map.width = w;
    m_map.height = h;
    ++m_map.version;
    m_map.rgb.resize(m_sums.size());
    for (std::size_t i = 0; i < m_sums.size(); ++i)
        m_map.rgb[i] = Color::ToByte(std::min(m_sums[i], 1.0f));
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
