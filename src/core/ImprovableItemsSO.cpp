/*
 * Loads a piece of furniture, its price and its list of styles, and refuses an empty list.
 */
#include "core/ImprovableItemsSO.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"

bool ImprovableItemsSO::FromJson(const nlohmann::json& j) {
    ContentJson json(j, name);
    json.ReadOptional("price", price);
    json.ReadOptional("isDiamondPrice", isDiamondPrice);
    const nlohmann::json* styles = json.Array("sprites");
    if (styles && styles->empty()) json.Fail("sprites", "must hold at least one style");
    if (styles) {
        for (std::size_t i = 0; i < styles->size(); ++i) {
            // Each style gets its own reader, labelled with its index, such as "x.sprites[1]" for
            // an asset named x.
            ContentJson style((*styles)[i], name + ".sprites[" + std::to_string(i) + "]");
            Sprites s;
            style.Read("id", s.id);
            style.Read("itemImage", s.itemImage);
            style.Read("prewiewIcon", s.prewiewIcon);
            // The failure is passed on to the outer reader; the loop continues, so later styles
            // are still checked.
            if (!style.ok()) json.Fail("sprites", "has a bad style");
            sprites.push_back(std::move(s));
        }
    }
    return json.ok();
}
