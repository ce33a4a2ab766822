#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// A named piece of content (a species, a food, a furniture item, a mini game) read from a JSON
// asset. The name is the file's name without extension, and it is what saves store.
class ContentAsset {
public:
    virtual ~ContentAsset() = default;
    std::string name;

    // Fills the fields from the asset's JSON object; false (with an error line naming the asset
    // and the field) when a field is missing or has the wrong type.
    virtual bool FromJson(const nlohmann::json& json) = 0;
};
