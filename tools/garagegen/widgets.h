#pragma once
// Small builders shared by the garage scene's pieces.
#include <string>
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace garagegen {

using scenekit::Json;
using scenekit::Obj;

inline constexpr float kMinButton = 120; // canvas units: a small finger's reach

// A layout rectangle anchored at one point of its parent (fractions), with a pivot.
Json rect(float x, float y, float w, float h, float anchorX = 0.5f, float anchorY = 0.5f, float pivotX = 0.5f,
          float pivotY = 0.5f);
// A rectangle filling its parent, inset by the margins (canvas units).
Json stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
Json sprite(const std::string& name, const std::string& layer, int order, Json extra = Json::object());
// A UI picture that takes no taps.
Obj picture(const std::string& name, const std::string& spriteName, Json rectFields);
// A UI button of at least a finger's size; each press plays the scene's "Click" first.
Obj button(const std::string& name, const std::string& spriteName, Json rectFields, std::vector<Json> actions);
// An animation clip that loops.
Json loopClip(float duration, std::vector<Json> tracks);
Json track(const std::string& property, std::vector<Json> keys, const std::string& path = "");

} // namespace garagegen
