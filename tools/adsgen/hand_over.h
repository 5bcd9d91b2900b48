#pragma once
// "AdHandOver": a small scene that changes scene the way the kit's scenes will, through the loading
// panel, the advert manager's pause and the big advert (until the kit's own scenes arrive).
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace adsgen {

std::vector<scenekit::Obj> handOverScene();

} // namespace adsgen
