#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

// Lays the active child elements out in rows from the top-left corner, left to right, as many
// to a row as `columns`: the entries of a shop section. Children keep their own size.
class UIGridLayout final : public engine::Component {
public:
    int columns = 3;
    engine::Vector2 cellSize{150, 180};  // canvas units of one place in the grid
    engine::Vector2 spacing{10, 10};     // canvas units between two places

protected:
    void LateUpdate() override;
};
