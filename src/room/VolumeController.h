#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class ColorFilter;
}

// Tints the whole picture blue while the room is in night mode.
class VolumeController final : public engine::Component {
public:
    static constexpr engine::Color nightFilter{0.825f, 0.8f, 1, 1};

    engine::ColorFilter* colorAdjustments = nullptr;  // on the same object, taken when created

    void SetColorCorrection(bool isNight);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
