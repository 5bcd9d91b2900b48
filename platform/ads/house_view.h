#pragma once
// Draws the house adverts over everything (the top sorting layer, screen space) and takes their taps:
// a release on the close button that also went down on it while the advert was up, or the back key
// (Escape), closes the full-screen advert on top. The ads module makes one while the house SDKs are
// active.
#include <vector>

#include "platform/ads/house_ads.h"
#include "platform/render/draw_list.h"

namespace ads {

class HouseAdView : public render::Drawable {
public:
    HouseAdView(HouseBannerSdk& banners, HouseRewardedSdk& videos);
    ~HouseAdView() override;

    void draw(render::DrawList& list) override;
    // This frame's pointers and keys (input module).
    void handleInput();
    // A whole tap (down and up) at a screen point; true when it closed an advert.
    bool tap(core::Vec2 pixels);

private:
    bool closeTopAdvert();

    std::vector<int> touchedOnAdvert_; // pointers that went down while a full-screen advert was up

    HouseBannerSdk& banners_;
    HouseRewardedSdk& videos_;
};

} // namespace ads
