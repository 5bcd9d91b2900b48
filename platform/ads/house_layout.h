#pragma once
// Where the house adverts sit on a screen, in pixels (y down from the top-left): shared by drawing and
// tapping, so what the player sees is what the player can press.
#include "platform/ads/banner_sdk.h"
#include "platform/core/math.h"

namespace ads {

struct PixelBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(core::Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    core::Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

// A smart banner spans the width and takes a tenth of the height; a plain banner is 320 x 50 at 720 high.
PixelBox bannerBox(BannerSize size, BannerPosition position, float screenWidth, float screenHeight);
// The largest box of the creative's aspect (width / height) that fits inside `area`, centred in it.
PixelBox fitInside(const PixelBox& area, float aspect);
// Full-screen adverts: the creative's area, the round close button (top right) and the countdown badge
// (top left). The close button is large: small fingers miss small targets.
PixelBox fullScreenArea(float screenWidth, float screenHeight);
PixelBox closeButtonBox(float screenWidth, float screenHeight);
PixelBox countdownBox(float screenWidth, float screenHeight);

} // namespace ads
