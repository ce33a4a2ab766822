#pragma once
#include "core/ContentAsset.h"

// One mini game of the play machine; its name is the name of its scene.
class MiniGameSO final : public ContentAsset {
public:
    static constexpr const char* kKind = "MiniGameSO";

    int bateriesCost = 0;  // batteries one game costs

    bool FromJson(const nlohmann::json& json) override;
};
