// Fades and colour tweens reach every engine component that draws, through the one colour adapter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/test_support.h"
#include "platform/anim/waving_mesh.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

using tween::Ease;

namespace {

// Each test starts from this fixture with one object named "Canvas" in the world, which the tests
// look up by that name as the parent for what they fade.
struct FadeTest : anim::testing::AnimFixture {
    FadeTest()
    {
        render::registerTypes();
        ui::registerTypes();
        tween::install(engine); // before anim's hook, as the game installs them
        engine.world().createObject("Canvas").addComponent<ui::Canvas>();
    }
    // A frame is 1/60 s, so 15 frames are 0.25 s and 8 frames about 0.133 s. The counts in the
    // tests are chosen against the fade lengths with this step.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

// One row per kind of drawing component: how to add it, and the alpha it is drawn with.
struct Kind {
    const char* name;
    std::function<core::Component*(core::Object&)> add;
    std::function<float(core::Object&)> drawnAlpha;
};

// The loop in the first test runs the same fades over these rows. The alpha is read where that
// kind keeps it: a draw colour, a colour field, a tint or the group's effective alpha, so a new
// drawing component needs a row with its own reader.
const Kind kKinds[] = {
    {"UI image", [](core::Object& o) { return o.addComponent<ui::Image>(); },
     [](core::Object& o) { return o.getComponent<ui::Image>()->drawColor().a; }},
    {"UI text",
     [](core::Object& o) {
         auto* t = o.addComponent<ui::Text>();
         t->setText("Hello");
         return t;
     },
     [](core::Object& o) { return o.getComponent<ui::Text>()->drawColor().a; }},
    {"sprite renderer", [](core::Object& o) { return o.addComponent<render::SpriteRenderer>(); },
     [](core::Object& o) { return o.getComponent<render::SpriteRenderer>()->color.a; }},
    {"mesh renderer", [](core::Object& o) { return o.addComponent<render::MeshRenderer>(); },
     [](core::Object& o) { return o.getComponent<render::MeshRenderer>()->color.a; }},
    {"waving mesh", [](core::Object& o) { return o.addComponent<anim::WavingMesh>(); },
     [](core::Object& o) { return o.getComponent<anim::WavingMesh>()->tint.a; }},
    {"visibility group", [](core::Object& o) { return o.addComponent<ui::CanvasGroup>(); },
     [](core::Object& o) { return ui::effectiveGroup(o).alpha; }},
    {"particle system",
     [](core::Object& o) {
         auto* ps = o.addComponent<anim::ParticleSystem>();
         // Ten seconds outlasts the frames run for this row, so the first particle stays the one
         // that is read.
         ps->startLifetime = {10, 10};
         ps->emit(3);
         return ps;
     },
     [](core::Object& o) {
         std::vector<anim::ParticleSprite> sprites;
         o.getComponent<anim::ParticleSystem>()->collectSprites(sprites);
         // An empty list gives -1, which matches none of the expected alphas. Returning 0 would
         // let a system without particles pass as faded out.
         return sprites.empty() ? -1.0f : sprites[0].color.a;
     }},
};

} // namespace

TEST_F(FadeTest, EveryDrawingComponentFadesInGameAndRealTime)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        core::Object& o = engine.world().createObject(kind.name, engine.world().find("Canvas"));
        kind.add(o);
        // Linear over 0.5 s from a set start makes the middle predictable: after 15 of 30 frames
        // the alpha is 1 - 0.25 / 0.5 = 0.5.
        tween::fadeTo(o, 0, 0.5f).from(1.0f).ease(Ease::linear);
        frames(15);
        EXPECT_NEAR(kind.drawnAlpha(o), 0.5f, 0.01f);
        frames(15);
        EXPECT_NEAR(kind.drawnAlpha(o), 0, 1e-5f);
        EXPECT_FALSE(tween::isTweening(o));

        core::time().timeScale = 0; // a real-time fade runs on while the game is paused
        tween::fadeTo(o, 1, 0.25f).ease(Ease::linear).realTime();
        // 16 frames are about 0.267 s, one frame more than the 0.25 s fade needs.
        frames(16);
        EXPECT_NEAR(kind.drawnAlpha(o), 1, 1e-5f);
        // The next row begins with a fade in game time, which would stand still if the scale were
        // left at 0.
        core::time().timeScale = 1;
    }
}

TEST_F(FadeTest, AnImageFadesByItsRendererAlphaAndKeepsItsColour)
{
    core::Object& o = engine.world().createObject("Badge", engine.world().find("Canvas"));
    auto* image = o.addComponent<ui::Image>();
    image->color = {1, 0.5f, 0, 0.8f};
    // The fade is given no start value. It lasts 0.1 s, and the 8 frames below cover about 0.133
    // s, so the end value has been written.
    tween::fadeTo(o, 0.25f, 0.1f);
    frames(8);
    EXPECT_EQ(image->color, (core::Color{1, 0.5f, 0, 0.8f}));
    EXPECT_FLOAT_EQ(image->rendererAlpha(), 0.25f);
    // The two alphas multiply: 0.8 of the colour times 0.25 of the renderer gives 0.2.
    EXPECT_NEAR(image->drawColor().a, 0.2f, 1e-5f);

    // Unlike the fade above, a colour tween writes the image's own colour field, alpha included,
    // so the field ends at exactly the target.
    tween::colorTo(o, {0, 0, 1, 1}, 0.1f).from(core::Color{1, 0, 0, 0});
    frames(8);
    EXPECT_EQ(image->color, (core::Color{0, 0, 1, 1}));
}

TEST_F(FadeTest, AGroupAndAnImageOnOneObjectAreChosenByComponent)
{
    core::Object& o = engine.world().createObject("Panel", engine.world().find("Canvas"));
    auto* image = o.addComponent<ui::Image>();
    auto* group = o.addComponent<ui::CanvasGroup>();
    tween::fadeTo(o, 0, 0.1f); // the image: what draws comes before the group
    frames(8);
    EXPECT_EQ(image->rendererAlpha(), 0);
    EXPECT_EQ(group->alpha, 1);
    // Passing the component instead of the object picks the group, although the image on the same
    // object would be chosen first.
    tween::fadeTo(*group, 0.5f, 0.1f);
    frames(8);
    EXPECT_EQ(group->alpha, 0.5f);
    core::Object& bare = engine.world().createObject("Bare");
    // A plain rect offers no colour to fade, so what fadeTo returns is not running.
    EXPECT_FALSE(tween::isRunning(tween::fadeTo(*bare.addComponent<ui::Rect>(), 0, 1)));
}

TEST_F(FadeTest, AGroupsAlphaStaysWithinZeroAndOneUnderAnOvershootingCurve)
{
    core::Object& o = engine.world().createObject("Panel", engine.world().find("Canvas"));
    auto* group = o.addComponent<ui::CanvasGroup>();
    group->alpha = 0;
    tween::fadeTo(o, 1, 0.5f).ease(Ease::easeOutElastic); // the curve swings past 1 and back
    float highest = 0;
    // 40 frames are about 0.667 s, which covers the whole 0.5 s fade. The range is checked after
    // each frame because the swing past 1 lies in the middle of the curve and the end value alone
    // would not show it.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_GE(group->alpha, 0);
        EXPECT_LE(group->alpha, 1);
        highest = std::max(highest, group->alpha);
    }
    EXPECT_EQ(highest, 1);
    // Writes through the adapter without a tween: the alpha of -3 must land as 0, so the limit
    // holds at the lower end too.
    ASSERT_TRUE(tween::writeColor(o, {0.2f, 0.2f, 0.2f, -3}));
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(FadeTest, ColourTracksOfClipsAndFadesShareTheAdapter)
{
    core::Object& o = engine.world().createObject("Group", engine.world().find("Canvas"));
    auto* group = o.addComponent<ui::CanvasGroup>();
    // Starts at a value the group does not have, so the check for 1 proves that readAlpha wrote
    // it.
    float a = -1;
    ASSERT_TRUE(tween::readAlpha(o, a));
    EXPECT_EQ(a, 1);
    auto* clip = o.addComponent<anim::Animation>();
    clip->clip = anim::testing::read<anim::AnimClip>(
        R"({"duration": 1, "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]})");
    // 31 frames are about 0.517 s of a 1 s clip. On a straight line from 1 to 0 that is about
    // 0.483, within the tolerance of 0.02.
    frames(31);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "an alpha track drives a visibility group too";
}
