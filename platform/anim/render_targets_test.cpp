// Colour and sprite tracks of animators act on the engine's own renderers: world sprites and UI images.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/sprite_target.h"
#include "platform/anim/test_support.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/color_target.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"

using namespace anim;
using anim::testing::read;

namespace {

// Types are registered in the constructor, before a test adds any component. The animate helper
// gives each object the same controller, so one set of expected values fits both a world sprite
// and a UI image.
struct RenderTargetTest : anim::testing::AnimFixture {
    RenderTargetTest()
    {
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/anim/testdata/sprites");
        render::registerTypes();
        ui::registerTypes();
    }
    // An animator whose one looping state cycles colour (red -> blue over 1 s) and swaps the sprite at 0.5 s.
    Animator& animate(core::Object& o)
    {
        auto* a = o.addComponent<Animator>();
        a->controller = read<AnimatorController>(R"({"states": [{"name": "Cycle", "loop": true, "duration": 1,
            "tracks": [{"property": "color", "keys": [[0, "#ff0000"], [1, "#0000ff"]]},
                       {"property": "alpha", "keys": [[0, 1], [1, 0.5]]},
                       {"property": "sprite", "keys": [[0, "arrow_1"], [0.5, "arrow_2"]]}]}]})");
        return *a;
    }
};

} // namespace

TEST_F(RenderTargetTest, ColourAlphaAndSpriteTracksReachSpriteRenderersAndImages)
{
    core::Object& truck = engine.world().createObject("Truck");
    auto* sprite = truck.addComponent<render::SpriteRenderer>();
    animate(truck);
    core::Object& badge = engine.world().createObject("Badge");
    auto* image = badge.addComponent<ui::Image>();
    animate(badge);

    // A quarter of the way from red to blue gives r = 1 - 0.25 = 0.75 and b = 0.25. Alpha is 1 -
    // 0.25 x 0.5 = 0.875.
    run(0.25f);
    for (core::Color c : {sprite->color, image->color}) {
        EXPECT_NEAR(c.r, 0.75f, 0.03f);
        EXPECT_NEAR(c.b, 0.25f, 0.03f);
        EXPECT_NEAR(c.a, 0.875f, 0.02f) << "the alpha track overrides the colour track's alpha";
    }
    // Asserts, not expectations: the next lines dereference both sprites, so a null one has to end
    // the test here.
    ASSERT_TRUE(sprite->sprite);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(sprite->sprite->name(), "arrow_1");
    EXPECT_EQ(image->sprite->name(), "arrow_1");
    // Now 0.75 s in: past the sprite key at 0.5 s, but short of 1 s, where the loop would bring
    // arrow_1 back.
    run(0.5f);
    EXPECT_EQ(sprite->sprite->name(), "arrow_2");
    EXPECT_EQ(image->sprite->name(), "arrow_2");
}

TEST_F(RenderTargetTest, RegisteringTwiceKeepsOneAdapterAndObjectsWithoutOneAreLeftAlone)
{
    registerTypes(); // the fixture already did: module lists may run more than once
    core::Object& plain = engine.world().createObject("Plain");
    core::Color c;
    // Plain has no component with an adapter, so both calls report false. The value of c is not
    // looked at until a later read succeeds.
    EXPECT_FALSE(tween::readColor(plain, c));
    EXPECT_FALSE(writeSprite(plain, "arrow_1"));

    core::Object& truck = engine.world().createObject("Truck");
    auto* sprite = truck.addComponent<render::SpriteRenderer>();
    // Writes through the object's colour target rather than the field, then checks the field and
    // reads the same colour back the same way.
    ASSERT_TRUE(tween::writeColor(truck, {0, 1, 0, 1}));
    EXPECT_EQ(sprite->color, (core::Color{0, 1, 0, 1}));
    ASSERT_TRUE(tween::readColor(truck, c));
    EXPECT_EQ(c, sprite->color);
}
