#pragma once
// The shared services of the kit: the operation library (extension_methods.h), the sound front and
// settings panel (settings_manager.h, audio_manager.h), vibration (vibration.h), the common helpers
// (common_manager.h), the ambient animators and the exit panel.
//
//   services::common::registerTypes();      // app/modules.cpp, with the other modules
//   services::common::install(engine);      // scene hooks: settings reach each new scene's sources,
//                                           // a scene's vibration stops when it is left
namespace core {
class Engine;
}

namespace services::common {

void registerTypes();
void install(core::Engine& engine);

} // namespace services::common
