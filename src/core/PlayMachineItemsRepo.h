#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MiniGameSO.h"
#include "engine/Component.h"

// The mini games of the play machine, by asset name (also their scene names).
class PlayMachineItemsRepo final : public engine::Component {
public:
    static inline PlayMachineItemsRepo* _ = nullptr;

    std::vector<std::shared_ptr<MiniGameSO>> playMachuneItemsList;  // set with the scene
    std::map<std::string, std::shared_ptr<MiniGameSO>> itemsDictionary;

    MiniGameSO* getItemByName(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
