// KitResetProbe: fills the Workshop's keys and resets them through the kit's own reset, in turn, `perFrame`
// events a frame from the event numbered $TY_KIT_RESET_FROM on, and logs "event N" once event N is
// committed, so a test that kills the process knows where it was.
#include <cstdlib>

#include "kit/scenes/flags.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "tests/probe/kit_reset_script.h"
#include "tests/probe/probe_components.h"

namespace probe {
namespace {
class KitResetProbe : public core::Component {
public:
    int perFrame = 1;
    static void describe(reflect::Type<KitResetProbe>& t) { t.field("perFrame", &KitResetProbe::perFrame); }

    void start() override
    {
        const char* from = std::getenv("TY_KIT_RESET_FROM");
        next = from != nullptr ? std::atol(from) : 0;
    }

    void update() override
    {
        for (int i = 0; i < perFrame; ++i, ++next) {
            const bool kept =
                next % 2 == 0 ? prefs::store().commit(kitreset::fillBatch(next / 2)) : kit::scenes::resetProgress();
            if (!kept) {
                core::log("not kept ", next);
                return; // played again next frame, so the order holds
            }
            core::log("event ", next);
        }
    }

private:
    long next = 0;
};
} // namespace

void registerKitResetProbe() { reflect::registerType<KitResetProbe>("KitResetProbe"); }

} // namespace probe
