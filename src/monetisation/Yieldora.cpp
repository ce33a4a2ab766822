/*
 * Fills both pointers from components on its own object; they are null until Start.
 */
#include "monetisation/Yieldora.h"

#include "monetisation/AdsManager.h"
#include "monetisation/IAPManager.h"

namespace YieldoraTool {

void Yieldora::Start() {
    Ads = GetComponent<AdsManager>();
    IAP = GetComponent<IAPManager>();
}

}  // namespace YieldoraTool
