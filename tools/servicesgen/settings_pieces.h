#pragma once
// Scene pieces of the shared services, built with scenekit, for every generator whose scenes carry the
// settings gear (kitgen, flowgen, levelgen). Canvas units: 1280 x 720 reference, matched on height.
//
//   canvas.add(servicesgen::settingsPanel({"Canvas", kit}));   // the gear, its mask and button row
//   roots.push_back(servicesgen::audioOwner());               // the surviving "Audio" object
//   roots.push_back(servicesgen::exitPanel());                // the kit's back-key dialog
#include <string>

#include "tools/scenekit/scenekit.h"

namespace servicesgen {

using scenekit::Json;
using scenekit::Obj;

struct PanelOptions {
    std::string parentPath = "Canvas"; // where the panel object sits (its path is parentPath/SettingPanel)
    bool shortcuts = true;             // home, shop and restart buttons (the kit's scenes)
    bool hint = true;                  // the tutorial-hint toggle (the kit's scenes)
    // Where the gear stands, from the top-left corner of the screen (canvas units, y up).
    float gearX = 100;
    float gearY = -100;
};

// "SettingPanel": a SettingsManager with the gear, the mask and the sliding row of switches.
Obj settingsPanel(const PanelOptions& options);
// "Audio" (tagged "Audio"): the AudioManager and its fourteen sound sources and the music source, with
// the kit's clips. Every scene that can start a run holds one; the first survives, later copies go.
Obj audioOwner();
// "ExitPanel": its own canvas (above the scene's) holding the back-key dialog with yes and no.
Obj exitPanel();

} // namespace servicesgen
