#include "platform/anim/anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/live_list.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/targets.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/reflect/registry.h"
#include "platform/render/sprite_renderer.h"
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

    // Colour and sprite tracks reach world sprites first, then UI images (an object has one or the other).
    addColorTarget<render::SpriteRenderer>([](const render::SpriteRenderer& r) { return r.color; },
                                           [](render::SpriteRenderer& r, core::Color c) { r.color = c; });
    addColorTarget<ui::Image>([](const ui::Image& i) { return i.color; },
                              [](ui::Image& i, core::Color c) { i.setColor(c); });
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
    });
}

} // namespace anim
