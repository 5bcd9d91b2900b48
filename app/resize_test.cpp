// A window resized while a screen shows: the camera's view and the canvas take the new shape at the next
// frame, so the screen is laid out again (4:3 to 21:9), and the frame is drawn at the new size.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "app/modules.h"
#include "app/options.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/ui/rect.h"

namespace {

TEST(Resize, EveryShapeIsLaidOutAgainAtTheNextFrame)
{
    core::Engine engine;
    app::registerAllTypes();
    app::Options options;
    options.headless = true;
    app::installAll(engine, options);
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    engine.frame(1.0f / 60);
    const struct {
        int w, h;
    } shapes[] = {{1024, 768}, {2520, 1080}, {1280, 800}, {1280, 720}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        render::display()->resize(s.w, s.h);
        engine.frame(1.0f / 60);
        EXPECT_EQ(render::screen().width, s.w);
        EXPECT_EQ(render::screen().height, s.h);
        const float aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
        // The menu keeps at least a 16:9 view's width: narrower shapes see more above and below.
        const float wide = std::max(aspect, 16.0f / 9.0f);
        const render::Camera* camera = render::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->viewWidth(), 7.2f * wide, 1e-3f);
        core::Object* canvas = engine.world().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        const ui::Rect* rect = canvas->getComponent<ui::Rect>();
        ASSERT_NE(rect, nullptr);
        EXPECT_NEAR(rect->size().x, 720.0f * wide, 0.5f) << "the canvas spans the new width";
        EXPECT_NEAR(rect->size().y, 720.0f * wide / aspect, 0.5f);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(render::display()->renderer(), &w, &h);
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
    }
    engine.world().clear();
    app::shutdownAll();
}

} // namespace
