/*
 * Adds the mixing effects to the drag tool by overriding its start, sound and hit hooks. start()
 * hides the results and picks a default target; onMixHit() starts tweens that all last fadeTime,
 * so the results come in while the ingredients go out. Fill tweens report back by operation name,
 * through the numbered AnimFillUpdate methods that pass their index on to AnimFillUpdate().
 */
#include "kit/tools/mix_tool_control.h"

#include <string>

#include "kit/scenes/sound.h"
#include "kit/tools/keys.h"
#include "platform/core/object.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

void MixToolControl::describe(reflect::Type<MixToolControl>& t)
{
    using T = MixToolControl;
    // defaultStart is declared in DragToolCore, so its member pointer has that class's type; the
    // cast turns it into a pointer to a member of T like the others.
    t.base<AnimDragTool>()
        .field("defaultStart", static_cast<bool T::*>(&T::defaultStart))
        .field("fadeObjs", &T::fadeObjs)
        .field("animFadeObjs", &T::animFadeObjs)
        .field("isScaleFadeForFadeObj", &T::isScaleFadeForFadeObj)
        .field("isScaleFadeForAnimObj", &T::isScaleFadeForAnimObj)
        .field("isFillFadeForAnimObj", &T::isFillFadeForAnimObj);
    // The fill callbacks by name, one per ingredient.
    t.op("AnimFillUpdate0", &T::AnimFillUpdate0)
        .op("AnimFillUpdate1", &T::AnimFillUpdate1)
        .op("AnimFillUpdate2", &T::AnimFillUpdate2)
        .op("AnimFillUpdate3", &T::AnimFillUpdate3)
        .op("AnimFillUpdate4", &T::AnimFillUpdate4)
        .op("FadeFillUpdate0", &T::FadeFillUpdate0)
        .op("FadeFillUpdate1", &T::FadeFillUpdate1)
        .op("FadeFillUpdate2", &T::FadeFillUpdate2)
        .op("FadeFillUpdate3", &T::FadeFillUpdate3)
        .op("FadeFillUpdate4", &T::FadeFillUpdate4);
}

void MixToolControl::start()
{
    // target() returns endHit, so without this default a tool given only results would have no
    // target.
    if (!endHit && !fadeObjs.empty())
        endHit = fadeObjs[0];
    ExtensionMethods::Active(animObjs, false);
    ExtensionMethods::Active(fadeObjs, false);
    DragToolCore::start();
}

void MixToolControl::AnimFillUpdate(int k, float val)
{
    // A negative k turns into a huge unsigned value and fails the range check.
    const auto i = static_cast<std::size_t>(k);
    if (i < animFadeObjs.size() && animFadeObjs[i])
        ExtensionMethods::SetFill(*animFadeObjs[i], val);
}

void MixToolControl::FadeFillUpdate(int k, float val)
{
    AnimFillUpdate(k, val); // both set the ingredient's fill
}

void MixToolControl::hitSound()
{
    const int n = soundIndex;
    // With fadeTime 0 the drop sound plays whatever soundIndex is; otherwise index 2 selects it
    // too, and another index n goes to PlayParticleSnd(n).
    if (fadeTime == 0 || n == 2)
        withSound([](SettingsManager& s) { s.DropSnd(); });
    else
        withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
}

void MixToolControl::onMixHit()
{
    ExtensionMethods::Active(fadeObjs, true);
    ExtensionMethods::Active(animFadeObjs, true);
    for (const auto& r : fadeObjs) {
        if (!r)
            continue;
        if (isScaleFadeForFadeObj) {
            ExtensionMethods::SetScale(*r, 0);
            ExtensionMethods::scaleTo(*r, 1, 1, 1, fadeTime);
        } else {
            ExtensionMethods::SetScale(*r, 1);
            ExtensionMethods::FadeTo(*r, 0, 1, fadeTime);
        }
    }
    for (std::size_t k = 0; k < animFadeObjs.size(); ++k) {
        core::Object* g = animFadeObjs[k].get();
        if (!g)
            continue;
        // Emptying the fill takes precedence when both flags are set.
        if (isFillFadeForAnimObj) {
            if (k >= kFills)
                continue; // only the first five have a fill callback; the rest stay shown
            ExtensionMethods::SetScale(*g, 1);
            // The name is built from the index: k = 2 gives "AnimFillUpdate2", which calls
            // AnimFillUpdate(2, val) as the value runs from 1 to 0. The names must match those in
            // describe().
            ExtensionMethods::ValueUpdate(*g, 1, 0, fadeTime, object(), keys::kAnimFillUpdate + std::to_string(k));
        } else if (isScaleFadeForAnimObj) {
            ExtensionMethods::SetScale(*g, 1);
            ExtensionMethods::scaleTo(*g, 0, 0, 0, fadeTime);
        } else {
            ExtensionMethods::FadeTo(*g, 1, 0, fadeTime);
        }
    }
}

} // namespace kit::tools
