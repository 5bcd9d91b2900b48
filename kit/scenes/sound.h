#pragma once
// The kit's way to the sound front: calls it when the scene has one, does nothing otherwise.
#include "services/common/settings_manager.h"

namespace kit::scenes {

template <class F>
void withSound(F&& f)
{
    if (services::common::SettingsManager* s = services::common::SettingsManager::front())
        f(*s);
}

} // namespace kit::scenes
