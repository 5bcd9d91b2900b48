/*
 * Tracks the enabled cameras and converts between screen pixels and world units. The conversions
 * go through a View, a snapshot of the camera's placement and the screen size taken anew on each
 * call, so they follow a move or a resize at once. Cameras join and leave the shared list in
 * onEnable and onDisable, and main() searches that list.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/screen.h"

namespace render {
namespace {
std::vector<Camera*> g_cameras; // enabled, in the order they were enabled
}

void Camera::describe(reflect::Type<Camera>& t)
{
    t.field("size", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("minAspect", &Camera::minAspect);
}

void Camera::onEnable() { g_cameras.push_back(this); }

void Camera::onDisable() { std::erase(g_cameras, this); }

Camera* Camera::main()
{
    for (Camera* c : g_cameras)
        if (c->object().compareTag("MainCamera"))
            return c;
    return nullptr;
}

core::Vec2 Camera::worldToScreen(core::Vec3 world) const { return View::of(this).toScreen(world.xy()); }

core::Vec3 Camera::screenToWorld(core::Vec2 pixels) const { return View::of(this).toWorld(pixels); }

float Camera::halfHeight() const
{
    const float aspect = screen().aspect();
    // With minAspect 16:9 on a 4:3 screen this gives 3.6 * 1.778 / 1.333 = 4.8. The aspect > 0
    // test keeps a zero aspect out of the division.
    return minAspect > aspect && aspect > 0 ? orthographicSize * minAspect / aspect : orthographicSize;
}

float Camera::viewWidth() const { return viewHeight() * screen().aspect(); }

float Camera::pixelsPerUnit() const { return static_cast<float>(screen().height) / viewHeight(); }

View View::of(const Camera* camera)
{
    View v;
    const Screen& s = screen();
    v.width = static_cast<float>(s.width);
    v.height = static_cast<float>(s.height);
    float size = Camera::kDefaultSize;
    if (camera) {
        v.center = camera->transform().position().xy();
        const float angle = camera->transform().eulerAngles().z * core::kDegToRad;
        v.cos = std::cos(angle);
        v.sin = std::sin(angle);
        size = camera->halfHeight();
    }
    // 720 pixels over 2 * 3.6 units give 100; a size of zero or less falls back to 1 instead of
    // being divided by.
    v.pixelsPerUnit = size > 0 ? v.height / (2 * size) : 1;
    return v;
}

core::Vec2 View::toScreen(core::Vec2 world) const
{
    const core::Vec2 d = world - center;
    const float x = cos * d.x + sin * d.y; // into the camera's frame (its rotation undone)
    const float y = -sin * d.x + cos * d.y;
    // Screen y grows downward, hence the minus: at 1280x720 with an unrotated camera at the
    // origin, world (1, 1) lands on (740, 260).
    return {width * 0.5f + x * pixelsPerUnit, height * 0.5f - y * pixelsPerUnit};
}

core::Vec2 View::toWorld(core::Vec2 pixels) const
{
    // Undoes toScreen in reverse order: centring and scale first, then the camera's turn, then its
    // position.
    const float x = (pixels.x - width * 0.5f) / pixelsPerUnit;
    const float y = (height * 0.5f - pixels.y) / pixelsPerUnit;
    return center + core::Vec2{cos * x - sin * y, sin * x + cos * y};
}

core::Vec2 View::worldHalfExtents() const
{
    const float hw = width * 0.5f / pixelsPerUnit, hh = height * 0.5f / pixelsPerUnit;
    const float c = std::fabs(cos), s = std::fabs(sin);
    // A quarter turn swaps the sides: 6.4 x 3.6 becomes 3.6 x 6.4. The absolute values keep both
    // extents positive whatever the angle.
    return {c * hw + s * hh, s * hw + c * hh};
}

} // namespace render
