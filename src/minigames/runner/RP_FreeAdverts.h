#pragma once

// What the runner needs of the scene's advert manager: the free advert shown when the player
// leaves. The scene sets one once it has an advert manager; without one no advert is shown.
class RP_FreeAdverts {
public:
    virtual ~RP_FreeAdverts() = default;
    virtual bool IsFreeAdsAvailable() const = 0;
    virtual void ShowFreeAds() = 0;
};
