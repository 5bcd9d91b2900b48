#pragma once
// The kit's scene hand-over, for a scene that leaves through it: a canvas over the scene's own (under the
// parental gate) with the big advert "AdPanelpBignew" and the loading panel, the LoadSceneControl that
// runs them ("LoadSceneCtrl": point the scene's callers at it), and the kit's advert manager (the first
// scene's survives scene loads; the copies of later scenes remove themselves).
//
//   std::vector<Obj> all = {camera, canvas, home};
//   for (Obj& o : adsgen::handOver()) all.push_back(std::move(o));
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace adsgen {

inline constexpr const char* kHandOverControl = "LoadSceneCtrl";

// delayTime: game seconds between the advert's close (or, without an advert, the loading panel) and the
// next scene.
std::vector<scenekit::Obj> handOver(float delayTime = 0.5f);

} // namespace adsgen
