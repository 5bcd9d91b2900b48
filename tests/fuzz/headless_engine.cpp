#include "tests/fuzz/headless_engine.h"

#include "app/modules.h"
#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/raycast.h"
#include "platform/ui/ui.h"

namespace fuzz {

core::Engine& headlessEngine()
{
    static core::Engine* engine = [] {
        // Every rejected input is logged by the modules; keep the fuzzer's output readable.
        core::setLogSink([](std::string_view) {});
        auto* e = new core::Engine;
        app::registerAllTypes();
        // app::installAll's order, minus the Display: without one the Draw hook builds the draw list only.
        scene::install(*e);
        physics::install(*e);
        input::install(*e);
        ui::install(*e);
        ui::setColliderQuery(physics::objectsAtPoint);
        routine::install(*e);
        tween::install(*e);
        audio::install(*e, audio::Output::Silent);
        anim::install(*e);
        device::install(*e, device::Mode::Headless);
        ads::install(*e);
        render::install(*e);
        return e;
    }();
    return *engine;
}

} // namespace fuzz
