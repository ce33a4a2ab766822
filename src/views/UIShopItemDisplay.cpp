#include "views/UIShopItemDisplay.h"

#include <string>
#include <utility>

#include "core/SellingItemSO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

UIShopItemDisplay* UIShopItemDisplay::Make(engine::Scene& scene,
                                           const engine::Template& itemTemplate,
                                           std::shared_ptr<SellingItemSO> item,
                                           engine::GameObject* parent) {
    UIShopItemDisplay* made = nullptr;
    // An entry is named after its asset, so that scripts find "BlackCat/BuyButton".
    std::string name = item ? item->name : "UIShopItemDisplay";
    // The asset goes on the entry before its components are created, as if on the template.
    scene.Instantiate(
        [&](engine::GameObject& root) {
            itemTemplate(root);
            made = root.GetComponent<UIShopItemDisplay>();
            if (made) made->shopItem = std::move(item);
        },
        {}, parent, std::move(name));
    if (!made) engine::Log::Error("UIShopItemDisplay: the entry template has no entry");
    return made;
}

void UIShopItemDisplay::Start() {
    if (!shopItem) {
        engine::Log::Error("UIShopItemDisplay: an entry without an asset");
        return;
    }
    if (buyButton) {
        buyButton->interactable = shopItem->IsAbleToBuy();
        buyButton->RefreshTint();
        // The entry holds the asset for as long as the button can be pressed.
        std::shared_ptr<SellingItemSO> item = shopItem;
        buyButton->onClick.AddListener([item] { item->Buy(); });
    }
    ShowPrice();
    ShowPicture();
}

void UIShopItemDisplay::ShowPrice() {
    if (price) price->text = std::to_string(shopItem->price);
    if (currencyImage)
        currencyImage->sprite = shopItem->isDiamondPrice ? diamondCurrencyImage : goldCurrencyImage;
}

void UIShopItemDisplay::ShowPicture() {
    if (!itemImage) return;
    // The vector pictures have no size of their own worth showing (an SVG's view box is a few
    // dozen pixels), so the picture fills the place the entry keeps for it, in proportion.
    itemImage->sprite = engine::Resources::LoadSprite(shopItem->itemImage);
    itemImage->preserveAspect = true;
}
