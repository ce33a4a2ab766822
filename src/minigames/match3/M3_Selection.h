#pragma once
#include "engine/Component.h"

class M3_Game;

// The glow under the item the player has picked, gently breathing while it waits for a
// neighbour; hidden whenever nothing is picked. Goes on the glow's own object, a child of the
// board, which carries its picture.
class M3_Selection final : public engine::Component {
public:
    M3_Game* game = nullptr;
    float size = 0.78f;  // world units across, a little more than a cell

protected:
    void LateUpdate() override;

private:
    float m_age = 0;
};
