#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// A post-processing colour filter: the finished picture, interface included, is multiplied
// by its colour (the room's blue night tint). White changes nothing.
class ColorFilter final : public Component {
public:
    Color color = Color::White();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_registered = false;
};

}  // namespace engine
