// Drawing order on the real level scenes: the level's canvas (countdown, pause, failure and completion
// panels) lies over everything of the world, the trucks' wheels and the particles too (crash stars,
// fireworks, exhaust smoke). Sprites and particles sort by layer, then order in layer; the canvas by its
// layer and sorting order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

#include "app/modules.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

using Key = std::pair<int, int>; // sorting layer index, order in layer

class DrawOrderTest : public ::testing::TestWithParam<int> {
protected:
    std::filesystem::path prefsFile =
        std::filesystem::temp_directory_path() / ("draw_order_test_" + std::to_string(::getpid()) + ".sqlite");
    core::Engine engine;

    void SetUp() override
    {
        std::filesystem::remove(prefsFile);
        prefs::open(prefsFile);
        prefs::store().setInt("TruckNumber", 7);
        core::time().timeScale = 1;
        app::registerAllTypes();
        app::installModules(engine, true);
    }
    void TearDown() override
    {
        engine.world().clear();
        std::filesystem::remove(prefsFile);
    }
};

TEST_P(DrawOrderTest, CanvasCoversWheelsAndParticles)
{
    const std::string level = "Level" + std::to_string(GetParam());
    ASSERT_TRUE(engine.loadSceneNow(level));
    engine.frame(1.0f / 60);
    core::Object* canvasObject = engine.world().find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->getComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Key ui{render::sortingLayerIndex(canvas->sortingLayer), canvas->sortingOrder};

    int particles = 0, wheels = 0;
    for (core::Object* root : engine.world().roots()) {
        if (root == canvasObject)
            continue;
        for (auto* ps : root->getComponentsInChildren<anim::ParticleSystem>(true)) {
            ++particles;
            EXPECT_LT(Key(render::sortingLayerIndex(ps->sortingLayer), ps->orderInLayer), ui)
                << level << ": particles of '" << ps->object().path() << "' draw over the canvas";
        }
        for (auto* sr : root->getComponentsInChildren<render::SpriteRenderer>(true)) {
            if (sr->object().name().rfind("Wheel", 0) != 0)
                continue;
            ++wheels;
            EXPECT_LT(Key(sr->sortingLayerIndex(), sr->orderInLayer), ui)
                << level << ": '" << sr->object().path() << "' draws over the canvas";
        }
    }
    EXPECT_GT(particles, 3); // fireworks, smoke and crash stars are there
    EXPECT_GT(wheels, 20);   // the twenty trucks' wheels
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawOrderTest, ::testing::Values(1, 8, 16));

} // namespace
} // namespace game
