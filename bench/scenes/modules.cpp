#include "bench/scenes/modules.h"

#include "app/modules.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/raycast.h"
#include "platform/ui/ui.h"

namespace bench {

void installWithoutDisplay(core::Engine& engine)
{
    app::registerAllTypes();
    scene::install(engine);
    physics::install(engine);
    input::install(engine);
    ui::install(engine);
    ui::setColliderQuery(physics::objectsAtPoint);
    routine::install(engine);
    tween::install(engine);
    audio::install(engine, audio::Output::Silent);
    anim::install(engine);
    device::install(engine, device::Mode::Headless);
    ads::install(engine);
    render::install(engine);
}

} // namespace bench
