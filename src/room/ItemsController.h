#pragma once
// The least of the room's items controller that the daily reward needs; the room work
// replaces it.
#include "engine/Component.h"

class ItemsController final : public engine::Component {
public:
    static inline ItemsController* _ = nullptr;
    bool IsItemToImprove() const { return false; }
    void ImproveRandomItem() {}
};
