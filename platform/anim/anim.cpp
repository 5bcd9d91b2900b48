#include "platform/anim/anim.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/live_list.h"
#include "platform/anim/particle_system.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/reflect/registry.h"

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
