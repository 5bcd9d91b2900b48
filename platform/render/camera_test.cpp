/*
 * Checks the camera's pixel and world conversions on headless displays of several shapes, the
 * choice of the main camera, and the parsing of window sizes. The conversion test builds a fresh
 * engine and display for each case, because the camera reads its size from the one global screen.
 * The other two tests need no display.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render.h"
#include "platform/render/screen.h"

using core::Vec2;
using core::Vec3;

namespace {
// The same tolerance serves pixels and world units; `what` tells which of the many checks in a
// loop pass failed.
void expectNear(Vec2 a, Vec2 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
} // namespace

// The view is 7.2 units tall whatever the aspect; its width follows the window.
TEST(CameraTest, ConvertsBetweenPixelsAndWorldAtEveryAspect)
{
    struct Case {
        int width, height;
        float viewWidth;
    };
    // Each expected width is 7.2 * width / height, for example 7.2 * 2400 / 1080 = 16.
    const Case cases[] = {{1280, 720, 12.8f}, {960, 720, 9.6f}, {1680, 720, 16.8f}, {2400, 1080, 16.0f}};
    for (const Case& c : cases) {
        core::Engine engine;
        // Scoped to the loop body, since a second Display made while one still exists throws.
        render::Display display({.width = c.width, .height = c.height, .headless = true});
        core::Object& o = engine.world().createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 0, -10});
        auto* camera = o.addComponent<render::Camera>();
        ASSERT_EQ(render::Camera::main(), camera);
        EXPECT_EQ(render::screen().width, c.width);
        // minAspect is left at 0, so the height stays 7.2 even on the 4:3 case.
        EXPECT_NEAR(camera->viewHeight(), 7.2f, 1e-5f);
        EXPECT_NEAR(camera->viewWidth(), c.viewWidth, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->pixelsPerUnit(), c.height / 7.2f, 1e-3f);

        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        expectNear(camera->screenToWorld({0, 0}).xy(), {-c.viewWidth / 2, 3.6f}, "top-left");
        expectNear(camera->screenToWorld({w, h}).xy(), {c.viewWidth / 2, -3.6f}, "bottom-right");
        expectNear(camera->worldToScreen({0, 0, 0}), {w / 2, h / 2}, "origin");
        // One unit is h / 7.2 pixels, 100 at a height of 720 and 150 at 1080; up in the world
        // means a smaller screen y.
        expectNear(camera->worldToScreen({1, 1, 0}), {w / 2 + h / 7.2f, h / 2 - h / 7.2f}, "one unit up-right");
        EXPECT_EQ(camera->screenToWorld({w / 2, h / 2}).z, 0.0f);

        // A moved, rotated camera: the conversions stay each other's inverse.
        o.transform().setPosition({5, -2, -10});
        o.transform().setEulerAngles({0, 0, 90});
        expectNear(camera->worldToScreen({5, -2, 0}), {w / 2, h / 2}, "camera centre");
        // Turned 90 degrees counter-clockwise, world +x points down the screen.
        expectNear(camera->worldToScreen({6, -2, 0}), {w / 2, h / 2 + h / 7.2f}, "rotated +x");
        // Off centre on both axes, so a swapped axis or a wrong sign would show.
        Vec2 p{123, 456};
        expectNear(camera->worldToScreen(camera->screenToWorld(p)), p, "round trip");
    }
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera)
{
    core::Engine engine;
    core::Object& other = engine.world().createObject("Other");
    // Enabled but untagged, so main() must pass it over.
    other.addComponent<render::Camera>();
    EXPECT_EQ(render::Camera::main(), nullptr);
    core::Object& main = engine.world().createObject("Main Camera");
    main.setTag("MainCamera");
    auto* camera = main.addComponent<render::Camera>();
    EXPECT_EQ(render::Camera::main(), camera);
    // The component stays attached and the tag stays set; only the object's active state changes
    // the answer.
    main.setActive(false);
    EXPECT_EQ(render::Camera::main(), nullptr);
}

TEST(CameraTest, WindowSizeFlagParses)
{
    auto ok = render::parseWindowSize("2400x1080");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width, 2400);
    EXPECT_EQ(ok->height, 1080);
    // "99999x720" passes the length check and fails on range, as "10x10" does at the low end.
    // "1280x720x3" splits at its first x, and the second x is then refused as a non-digit.
    for (const char* bad : {"", "1280", "1280x", "x720", "12a0x720", "10x10", "99999x720", "1280x720x3"})
        EXPECT_FALSE(render::parseWindowSize(bad)) << bad;
}
