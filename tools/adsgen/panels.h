#pragma once
// Advert panels for the scene generators, on a camera-space canvas (1280 x 720 canvas units). Each takes
// the path its object will have in the scene, so that its components' references can be written.
//
//   canvas.add(adsgen::bigAdPanel("AdPanelPBBig", "Canvas/AdPanelPBBig", {.active = true}));
//   canvas.add(adsgen::moreGamesPanel("Canvas/MoreGames", "Panels"));
#include <string>

#include "tools/scenekit/scenekit.h"

namespace adsgen {

using scenekit::Json;
using scenekit::Obj;

struct BigAdOptions {
    bool active = false;       // shown when the scene starts
    std::string loadCtrl;      // path of the scene's LoadSceneControl; empty: closing only hides the panel
    std::string title;         // a line above the picture ("Leave the game?"); empty: none
    std::vector<Json> onClose; // the close button's actions; empty: the panel's CloseAndLoadScene
    // Compact: a picture in a box of w x h canvas units at (x, y), without the dimmed screen and the close
    // button (it sits inside another dialog, which closes it).
    bool compact = false;
    float x = 0, y = 0, w = 1000, h = 600;
};

// A big advert panel: a dimmed screen, a card (the panel's first child) with the picture, its install
// badge (child 1 of the card, shown with a picture) and the close button; or, compact, only the card.
Obj bigAdPanel(const std::string& name, const std::string& path, const BigAdOptions& options);

// The more-games panel (inactive): four app tiles on a card, each opening its app through the gate; the
// close button hides it through the PanelHandler at handlerPath.
Obj moreGamesPanel(const std::string& path, const std::string& handlerPath);

// A pill of one colour with a word on it.
Obj wordButton(const std::string& name, const std::string& word, float x, float y, float w, float h,
               const std::string& fill, std::vector<Json> actions);

// "Loading..." over the whole screen (inactive).
Obj loadPanel(const std::string& name);

// Stretched over the whole parent.
Json fullScreen();
Json box(float x, float y, float w, float h);

} // namespace adsgen
