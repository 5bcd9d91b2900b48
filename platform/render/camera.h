#pragma once
// The orthographic camera. Its object's position is the centre of the view, its z rotation turns the view;
// orthographicSize is half the view height in world units, so the view is 7.2 units tall at the default
// 3.6 whatever the window's aspect (16:9 shows 12.8 units across, 4:3 shows 9.6). A camera with a
// minAspect keeps at least that aspect's width in view: on a narrower screen the view grows taller instead
// (minAspect 16:9 shows 12.8 x 9.6 at 4:3), and the canvases on it grow with it.
//
//   core::Vec3 p = render::Camera::main()->screenToWorld(event.screenPosition);
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/reflect/type.h"

namespace render {

class Camera : public core::Component {
public:
    static constexpr float kDefaultSize = 3.6f;

    float orthographicSize = kDefaultSize;                  // world units, half the view height
    core::Color backgroundColor = {0.19f, 0.30f, 0.47f, 1}; // what the frame is cleared to
    float minAspect = 0;                                    // width / height; 0: the view height never changes

    static void describe(reflect::Type<Camera>& t);

    // The enabled camera on an active object tagged "MainCamera" (the first enabled one); null when none.
    static Camera* main();

    // Pixels are y down from the top-left of the screen (render::screen()); screenToWorld gives z = 0, the
    // plane the game lives in.
    core::Vec2 worldToScreen(core::Vec3 world) const;
    core::Vec3 screenToWorld(core::Vec2 pixels) const;
    float halfHeight() const; // world units: orthographicSize, grown on screens narrower than minAspect
    float viewHeight() const { return halfHeight() * 2; } // world units
    float viewWidth() const;                              // world units, follows the aspect
    float pixelsPerUnit() const;                          // screen pixels per world unit

    void onEnable() override;
    void onDisable() override;
};

// Camera placement reduced to what drawing needs; the renderer builds one per frame.
struct View {
    core::Vec2 center;      // world units
    float cos = 1, sin = 0; // of the camera's z rotation
    float pixelsPerUnit = 100;
    float width = 1280, height = 720; // pixels

    static View of(const Camera* camera); // null: the default camera at the origin
    core::Vec2 toScreen(core::Vec2 world) const;
    core::Vec2 toWorld(core::Vec2 pixels) const;
    // World-space half extents of the axis-aligned box around the view (for culling).
    core::Vec2 worldHalfExtents() const;
};

} // namespace render
