#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "room/ItemsController.h"

// A piece of improvable furniture in the room. Its scene object bears exactly the name of its
// furniture asset, which is how it finds its container.
class ImprovableItem final : public engine::Component {
public:
    // A style of this item was put into the delivery box.
    static inline engine::Event<ImprovableItem*> OnItemImprove;

    ItemsController::ItemDataContainer* DataAndSO = nullptr;  // found before the first frame
    std::string previewId;  // the style shown as a preview; "" while the placed one is shown
};
