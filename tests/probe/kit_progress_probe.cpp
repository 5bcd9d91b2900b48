// KitProgressProbe: writes the Workshop's progress (grade, grade flags through the kit's own flag code,
// dress-up choices and rewards) in the script's order, `perFrame` writes a frame, from the write numbered
// $TY_KIT_PROGRESS_FROM on, and logs "wrote N" once write N is committed, so a test that kills the
// process knows what must have survived.
#include <cstdlib>
#include <string>

#include "kit/scenes/flags.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "tests/probe/kit_progress_script.h"
#include "tests/probe/probe_components.h"

namespace probe {
namespace {
class KitProgressProbe : public core::Component {
public:
    int perFrame = 1;
    static void describe(reflect::Type<KitProgressProbe>& t) { t.field("perFrame", &KitProgressProbe::perFrame); }

    void start() override
    {
        const char* from = std::getenv("TY_KIT_PROGRESS_FROM");
        next = from != nullptr ? std::atol(from) : 0;
    }

    void update() override
    {
        for (int i = 0; i < perFrame; ++i, ++next) {
            const kitprogress::Write w = kitprogress::writeAt(next);
            const bool kept = w.finish ? kit::scenes::finishGrade(w.value)
                              : w.flag ? kit::scenes::setGradeFlag(w.key, w.fallback, w.value)
                                       : prefs::store().setInt(w.key, w.value);
            if (!kept) {
                core::log("not kept ", next);
                return; // written again next frame, so the order holds
            }
            core::log("wrote ", next);
        }
    }

private:
    long next = 0;
};
} // namespace

void registerKitProgressProbe() { reflect::registerType<KitProgressProbe>("KitProgressProbe"); }

} // namespace probe
