#pragma once
// A camera-space canvas: its object sits in front of the main camera and is scaled so that the canvas is
// 720 canvas units tall (reference 1280 x 720, matched on height) and as wide as the screen's aspect. With
// the main camera's size 3.6 that is 100 canvas units per world unit. Under a camera with a minAspect, on a
// screen narrower than that the canvas grows taller with the view (1280 x 960 at 4:3 for 16:9), so a
// layout made for 1280 x 720 stays whole. Everything below it is user interface,
// drawn in sibling order (later on top); canvases are ordered by sorting layer, then sortingOrder.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class Rect;

// With equal sorting layer and order, a canvas draws over the world's sprites (it is nearest the camera).
class Canvas : public core::Component, public render::Drawable {
public:
    static constexpr float kReferenceHeight = 720; // canvas units, matched on the screen's height

    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float planeDistance = 100; // world units in front of the camera

    static void describe(reflect::Type<Canvas>& t);
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void draw(render::DrawList& list) override;

    // Follows the main camera and the screen size; the event system and drawing call it each frame.
    void refresh();
    // Canvas units per screen pixel.
    float unitsPerPixel() const;
    Rect& rect() const;
    // Whether no canvas sits above this one (only root canvases place themselves and sort).
    bool isRootCanvas() const;

    // Enabled root canvases, bottom first (the order they draw in).
    static std::vector<Canvas*> sortedCanvases();

private:
    Rect* rect_ = nullptr;
};

} // namespace ui
