#pragma once
// One instance of a component for the whole run: the first to wake survives scene loads; a copy brought
// by a later scene is switched off and destroyed as it wakes, before its own parts wake, so it never acts
// beside the first one.
//
//   void AudioManager::awake() { if (!surviveScenes(*this, Instance)) return; loadStoredSettings(); ... }
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace services::common {

// True for the survivor (it is now `instance`); false for a copy, which is on its way out.
template <class T>
bool surviveScenes(T& self, core::WeakRef<T>& instance)
{
    if (instance && instance.get() != &self) {
        self.object().setActive(false);
        core::destroy(self.object());
        return false;
    }
    self.object().setParent(nullptr); // only a root object can survive scene loads
    instance = &self;
    self.object().keepAcrossScenes();
    return true;
}

} // namespace services::common
