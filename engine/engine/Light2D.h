#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// A 2D light of the room. Once a scene has a light, its world is drawn lit: the global lights
// set how bright everything is, and each point light adds light within its radius, brightest
// at its object's position. The user interface is not lit.
class Light2D final : public Component {
public:
    enum class Type { Global, Point };

    Type lightType = Type::Point;
    float intensity = 1;  // 0: off
    Color color = Color::White();
    float radius = 1;       // world units: a point light reaches no further
    float innerRadius = 0;  // world units: full brightness up to here

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_registered = false;
};

}  // namespace engine
