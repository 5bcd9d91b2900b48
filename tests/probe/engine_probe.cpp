// EngineProbe: makes routines, delayed calls and tweens visible to a playtest by writing what they did
// into the preferences store ("probe.routine", "probe.invoke", "probe.real") and by moving its object.
#include "platform/core/component.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/routine/invoke.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"
#include "tests/probe/probe_components.h"

namespace probe {
namespace {
class EngineProbe : public core::Component {
public:
    float tweenSeconds = 10; // the object moves 1 unit along x per game second
    static void describe(reflect::Type<EngineProbe>& t)
    {
        t.field("tweenSeconds", &EngineProbe::tweenSeconds).op("Tick", &EngineProbe::Tick);
    }

    void start() override
    {
        for (const char* key : {"probe.routine", "probe.invoke", "probe.real"})
            prefs::store().setInt(key, 0);
        GameClock();
        RealClock();
        routine::invokeRepeating(*this, "Tick", 1, 1);
        core::Vec3 from = transform().position();
        tween::moveTo(object(), from + core::Vec3{tweenSeconds, 0, 0}, tweenSeconds).ease(tween::Ease::linear);
    }

    void Tick() { bump("probe.invoke"); }

private:
    static void bump(const char* key) { prefs::store().setInt(key, prefs::store().getInt(key) + 1); }

    routine::Routine GameClock()
    {
        for (;;) {
            co_await routine::seconds(1);
            bump("probe.routine");
        }
    }

    routine::Routine RealClock()
    {
        for (;;) {
            co_await routine::realSeconds(1);
            bump("probe.real");
        }
    }
};
} // namespace

void registerEngineProbe() { reflect::registerType<EngineProbe>("EngineProbe"); }

} // namespace probe
