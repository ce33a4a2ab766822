#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class SellingItemSO;

// One entry of a shop section: the asset's picture, its price in gold or gems, and a buy
// button. The button's state is decided once, when the entry is made, from the money the
// player has then; a later press with too little money buys nothing.
class UIShopItemDisplay final : public engine::Component {
public:
    std::shared_ptr<SellingItemSO> shopItem;  // the asset sold; put on before the entry is made

    // Set with the scene (the entry template).
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Image* currencyImage = nullptr;
    engine::ui::Image* itemImage = nullptr;
    std::shared_ptr<engine::Sprite> goldCurrencyImage;
    std::shared_ptr<engine::Sprite> diamondCurrencyImage;

    // Builds `itemTemplate` (whose root carries a UIShopItemDisplay) under `parent` selling
    // `item`; returns the new entry, which fills itself in before its first frame.
    static UIShopItemDisplay* Make(engine::Scene& scene, const engine::Template& itemTemplate,
                                   std::shared_ptr<SellingItemSO> item, engine::GameObject* parent);

protected:
    void Start() override;

private:
    void ShowPrice();
    void ShowPicture();
};
