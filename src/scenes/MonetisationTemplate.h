#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class AdsTVController;
class UIIAPStore;
namespace YieldoraTool {
class Yieldora;
}

// The adverts and purchases of a scene: the wrapper object "Yieldora" with its AdsManager and
// IAPManager, and the desktop's test advert and test store screens, drawn over everything.
// Every scene that shows adverts or sells calls it inside its build (the mini games too).
YieldoraTool::Yieldora* AddMonetisation(engine::Scene& scene);

// What the main scene adds: the television on the room's wall and the gem store.
struct MonetisationObjects {
    YieldoraTool::Yieldora* yieldora = nullptr;
    AdsTVController* tv = nullptr;
    UIIAPStore* store = nullptr;                   // "IAPStoreView" in the interface's views
    engine::GameObject* gemStoreButton = nullptr;  // the "+" beside the header's gems
};

// The television hangs on the wall between the screen and the fridge; the gem store opens
// from the "+" beside the gems in the header (`gemsPill`).
MonetisationObjects BuildMonetisation(engine::Scene& scene, engine::GameObject* room,
                                      engine::GameObject* views, engine::GameObject* gemsPill);
