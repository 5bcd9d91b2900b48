// CoinProbe: counts coins into "TotalCoins" every frame, the way a level does, and logs each count after
// it is committed, so a test that kills the process knows what must have survived.
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "tests/probe/probe_components.h"

namespace probe {
namespace {
class CoinProbe : public core::Component {
public:
    int perFrame = 1;
    static void describe(reflect::Type<CoinProbe>& t) { t.field("perFrame", &CoinProbe::perFrame); }

    void update() override
    {
        for (int i = 0; i < perFrame; ++i) {
            int coins = prefs::store().getInt("TotalCoins") + 1;
            if (prefs::store().setInt("TotalCoins", coins))
                core::log("counted ", coins);
        }
    }
};
} // namespace

void registerCoinProbe() { reflect::registerType<CoinProbe>("CoinProbe"); }

} // namespace probe
