#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Light2D;
}

// The room's 2D lights for day and night: dim room and lamps on at night, daylight falling in
// through the windows by day.
class RoomLightController final : public engine::Component {
public:
    engine::Light2D* global = nullptr;
    std::vector<engine::Light2D*> points;   // the lamps
    std::vector<engine::Light2D*> windows;  // daylight through the windows

    static constexpr float globalNight = 0.2f, globalDay = 0.9f;
    static constexpr float pointNight = 0.8f, pointDay = 0;
    static constexpr float windowNight = 0, windowDay = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetLights(bool isNight);
};
