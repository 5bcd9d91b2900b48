#include "platform/anim/anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/live_list.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/sprite_target.h"
#include "platform/anim/waving_mesh.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/reflect/registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/color_target.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace anim {
namespace {

template <class T>
void stepAll()
{
    const core::Time& t = core::time();
    for (const core::Ref<T>& ref : detail::LiveList<T>::snapshot()) {
        T* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue; // disabled or destroyed by an earlier step this frame
        core::World::guarded(*c, "step", [&] { c->step(c->unscaledTime ? t.unscaledDeltaTime : t.deltaTime); });
    }
}

} // namespace

void registerTypes()
{
    reflect::registerType<Animator>("Animator");
    reflect::registerType<Animation>("Animation");
    reflect::registerType<ParticleSystem>("ParticleSystem");
    reflect::registerType<WavingMesh>("WavingMesh");

    // What draws an object, most specific first; a visibility group last, so that an image with a group
    // fades its image (pass the group to tween::fadeTo to fade the group).
    tween::addColorTarget<render::SpriteRenderer>([](const render::SpriteRenderer& r) { return r.color; },
                                                  [](render::SpriteRenderer& r, core::Color c) { r.color = c; });
    tween::addColorTarget<render::MeshRenderer>([](const render::MeshRenderer& r) { return r.color; },
                                                [](render::MeshRenderer& r, core::Color c) { r.color = c; });
    tween::addColorTarget<WavingMesh>([](const WavingMesh& m) { return m.tint; },
                                      [](WavingMesh& m, core::Color c) { m.tint = c; });
    tween::addColorTarget<ParticleSystem>([](const ParticleSystem& p) { return p.tint; },
                                          [](ParticleSystem& p, core::Color c) { p.tint = c; });
    // UI images and texts: colour tracks and colour tweens set the colour, fades the renderer alpha.
    tween::addColorTarget<ui::Graphic>(
        [](const ui::Graphic& g) { return g.color; }, [](ui::Graphic& g, core::Color c) { g.setColor(c); },
        [](const ui::Graphic& g) { return g.rendererAlpha(); }, [](ui::Graphic& g, float a) { g.setRendererAlpha(a); });
    tween::addColorTarget<ui::CanvasGroup>(
        [](const ui::CanvasGroup& g) {
            return core::Color{1, 1, 1, g.alpha};
        },
        [](ui::CanvasGroup& g, core::Color c) { g.alpha = c.a; });

    addSpriteTarget<render::SpriteRenderer>(
        [](render::SpriteRenderer& r, const std::string& name) { r.sprite = render::sprites().get(name); });
    addSpriteTarget<ui::Image>([](ui::Image& i, const std::string& name) { i.setSprite(render::sprites().get(name)); });
}

void install(core::Engine& engine)
{
    // After the tween hook (installed earlier), so an animated property wins over a tween of it this frame.
    engine.addHook(core::Phase::Tweens, [] {
        stepAll<Animator>();
        stepAll<Animation>();
        stepAll<ParticleSystem>();
        stepAll<WavingMesh>();
    });
}

} // namespace anim
