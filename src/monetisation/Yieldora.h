#pragma once
#include "engine/Component.h"

namespace YieldoraTool {

class AdsManager;
class IAPManager;

// The monetisation of a scene: the adverts and the purchases, components on this same
// object, through which the rest of the game reaches both.
class Yieldora final : public engine::Component {
public:
    AdsManager* Ads = nullptr;  // looked up before the first frame
    IAPManager* IAP = nullptr;

protected:
    void Start() override;
};

}  // namespace YieldoraTool
