#pragma once
#include <SDL_rect.h>

#include <vector>

#include "engine/Color.h"
#include "engine/RenderOrder.h"
#include "engine/SceneSystem.h"
#include "engine/SoftwareDrawing.h"
#include "engine/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class ColorFilterSystem;
class Light2D;

// The lighting pass over a scene's world: a light map filled with the global light, point
// lights added onto it as radial gradients, the whole multiplied onto the world. Drawn after
// the world and before the user interface. A frame drawn in memory is lit by hand in one pass
// over its pixels; a window's renderer stretches the map over the frame itself. When the
// colour filter follows and the passes in between (the interface) can tell where they will
// draw, that one pass tints the rest of the frame too, leaving the filter only those places.
class LightSystem final : public SceneSystem {
public:
    ~LightSystem() override;
    void Add(Light2D* light);
    void Remove(Light2D* light);

    // The light that reaches every place: the sum of the active global lights.
    Color AmbientLight() const;

    void Render(Scene& scene, Graphics& graphics) override;
    int RenderOrder() const override { return RenderOrder::Lights; }

    // A point light as it falls on the light map (the drawing's own): its colour, its centre
    // and radius in map cells, and the cells its radius reaches.
    struct LightOnMap {
        float inner = 0;
        Color c;
        Vector2 centre;
        float r = 0;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };

private:
    bool AnyActive() const;
    bool LightInMemory(Scene& scene, const Camera& camera, Graphics& graphics,
                       ColorFilterSystem* filter);
    bool AreasBeforeFilter(Scene& scene, const ColorFilterSystem& filter, const Graphics& graphics);
    void FillLightMap(const Camera& camera, int width, int height);
    void LightThroughRenderer(const Camera& camera, Graphics& graphics);
    SDL_Texture* LightMap(const Graphics& graphics);
    SDL_Texture* Gradient(SDL_Renderer* renderer, float innerFraction);
    void AddPointLight(const Light2D& light, const Camera& camera, SDL_Renderer* renderer);

    std::vector<Light2D*> m_lights;
    software::LightMap m_map;               // the map of a frame lit by hand, reused
    software::StretchedLight m_stretched;   // its rows stretched over the frame, while it stays
    std::vector<LightOnMap> m_lightsOnMap;  // the lamps of the map being filled
    std::vector<float> m_rowSums;           // a row's light before it is turned into bytes
    // What the map was made from (the map's size, the ambient light, each point light's place,
    // reach and colour), and the same for this frame: the same key, the same map.
    std::vector<float> m_mapKey, m_key;
    std::vector<SceneSystem*> m_passes;  // the scene's drawing order, asked each frame
    std::vector<SDL_Rect> m_areas;       // where the passes before the filter will draw
    software::CoveredSpans m_covered;    // the same, row by row
};

}  // namespace engine
