/*
 * Reads the battery cost of a mini game from JSON.
 */
#include "core/MiniGameSO.h"

#include "core/ContentJson.h"

bool MiniGameSO::FromJson(const nlohmann::json& j) {
    ContentJson json(j, name);
    json.Read("bateriesCost", bateriesCost);
    return json.ok();
}
