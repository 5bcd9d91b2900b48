/*
 * Plain arithmetic from the screen size to pixel boxes, with no state kept between calls, so equal
 * inputs give equal boxes. Sizes and margins grow with the height; the width only places, centres
 * or stretches a box.
 */
#include "platform/ads/house_layout.h"

#include <algorithm>
#include <cmath>

namespace ads {

PixelBox bannerBox(BannerSize size, BannerPosition position, float w, float h)
{
    PixelBox box;
    if (size == BannerSize::SmartBanner) {
        box.width = w;
        // The floor of 32 pixels takes over on screens under 320 high: at 240 a tenth would be
        // only 24.
        box.height = std::round(std::max(32.0f, h * 0.1f));
        box.x = 0;
    } else {
        const float scale = h / 720.0f;
        box.width = std::round(320 * scale);
        box.height = std::round(50 * scale);
        box.x = std::round((w - box.width) / 2);
    }
    box.y = position == BannerPosition::Top ? 0 : h - box.height;
    return box;
}

PixelBox fitInside(const PixelBox& area, float aspect)
{
    if (aspect <= 0 || area.width <= 0 || area.height <= 0)
        return area;
    PixelBox box = area;
    // An area wider than the aspect is limited by its height: 400 x 100 at aspect 2 gives 200 x
    // 100, moved right by 100.
    if (area.width / area.height > aspect)
        box.width = area.height * aspect;
    else
        box.height = area.width / aspect;
    box.x = area.x + (area.width - box.width) / 2;
    box.y = area.y + (area.height - box.height) / 2;
    return box;
}

PixelBox fullScreenArea(float w, float h)
{
    const float margin = h * 0.07f;
    return {margin, margin, w - 2 * margin, h - 2 * margin};
}

PixelBox closeButtonBox(float w, float h)
{
    const float size = h * 0.12f, margin = h * 0.025f;
    return {w - margin - size, margin, size, size};
}

PixelBox countdownBox(float, float h)
{
    const float size = h * 0.12f, margin = h * 0.025f;
    return {margin, margin, size, size};
}

} // namespace ads
