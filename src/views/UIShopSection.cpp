#include "views/UIShopSection.h"

#include <utility>

#include "core/SellingItemSO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "views/UIShopItemDisplay.h"

UIShopSection* UIShopSection::Make(engine::Scene& scene, const engine::Template& sectionTemplate,
                                   std::vector<std::shared_ptr<SellingItemSO>> items,
                                   engine::GameObject* parent) {
    UIShopSection* made = nullptr;
    // The list goes on the section while the template is being built, before its components
    // are created, as if it had been set on the template itself.
    scene.Instantiate(
        [&](engine::GameObject& root) {
            sectionTemplate(root);
            made = root.GetComponent<UIShopSection>();
            if (made) made->itemsList = std::move(items);
        },
        {}, parent, "UIShopSection");
    if (!made) engine::Log::Error("UIShopSection: the section template has no section");
    return made;
}

void UIShopSection::Start() {
    if (!itemTemplate || !itemsContainer) {
        engine::Log::Error("UIShopSection: no entry template or container");
        return;
    }
    for (const auto& item : itemsList)
        UIShopItemDisplay::Make(gameObject().scene(), itemTemplate, item, itemsContainer);
}
