#include "platform/ui/view.h"

namespace ui::detail {

namespace {
bool overridden = false;
ScreenView override_;
} // namespace

void overrideScreenView(const ScreenView* view)
{
    overridden = view != nullptr;
    if (view)
        override_ = *view;
}

ScreenView screenView() { return overridden ? override_ : ScreenView{}; }

core::Vec2 screenToWorld(core::Vec2 p)
{
    ScreenView v = screenView();
    float unitsPerPixel = 2 * v.orthographicSize / v.heightPixels;
    return {v.cameraPosition.x + (p.x - v.widthPixels / 2) * unitsPerPixel,
            v.cameraPosition.y - (p.y - v.heightPixels / 2) * unitsPerPixel};
}

core::Vec2 worldToScreen(core::Vec3 w)
{
    ScreenView v = screenView();
    float pixelsPerUnit = v.heightPixels / (2 * v.orthographicSize);
    return {v.widthPixels / 2 + (w.x - v.cameraPosition.x) * pixelsPerUnit,
            v.heightPixels / 2 - (w.y - v.cameraPosition.y) * pixelsPerUnit};
}

} // namespace ui::detail

namespace ui::detail {
int sortingLayerIndex(const std::string&) { return 0; }
} // namespace ui::detail

namespace ui::detail {
SortKey spriteSortKey(const core::Object&) { return {}; }
} // namespace ui::detail
