#pragma once
// Pieces of the Workshop's scenes: backgrounds, pictures, buttons that click through the sound front,
// the talking characters with their eyes and mouths, speech bubbles and sparkles. Canvas units.
#include <string>
#include <vector>

#include "tools/kitgen/kitgen.h"

namespace kitgen::workshop {

// The sound front every Workshop button clicks through.
inline constexpr const char* kFront = "Canvas/SettingPanel";
// Sound list indices of the shared audio owner (tools/servicesgen).
inline constexpr int kTypeTick = 4; // clips
inline constexpr int kSnip = 3;     // particle clips
inline constexpr int kAirPump = 4;  // particle clips

Obj background(const std::string& sprite);
// A mark: an object with a place and nothing drawn.
Obj mark(const std::string& name, float x, float y);
Obj image(const std::string& name, const std::string& sprite, float x, float y, float w, float h);
// A button that plays the click of the sound front first (unless clicks is false), then the actions.
Obj button(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
           std::vector<Json> actions, bool clicks = true);
// Ties a piece placed from the middle of the 16:9 canvas to its bottom edge instead, keeping its place on
// 16:9; on 4:3 it moves down with the edge. Characters (their bodies end at the edge) and their speech
// bubbles stand there, with what belongs to the bubbles.
inline constexpr float kHalfHeight = 360; // canvas units, half the 16:9 canvas
Obj& fromBottom(Obj& o);
// A character ("mechanic" or "driver") at x and the given scale, the flat bottom of its body on the
// screen's bottom edge whatever its shape: "Body", "Eyes" (blinking) and "Mouth" (talking) children.
Obj character(const std::string& name, const std::string& id, float x, float scale);
// A speech bubble with its "Text" child.
Obj bubble(const std::string& name, const std::string& sprite, float x, float y, float scale);
// A burst of sparkles or stars on the particle layer (playOnAwake false).
Obj sparkles(const std::string& name, float x, float y, const std::string& sprite, int count);
// The pieces every Workshop scene holds besides its canvas content. With onBottom (the activity scenes,
// whose pieces stand on the floor with the characters) every piece of the canvas not tied to an edge yet
// is tied to the bottom (fromBottom); the title screens, laid out on their background, keep the middle.
std::vector<Obj> roots(Obj canvas, std::vector<Obj> more = {}, bool onBottom = true);
// Whether the scene ends a grade's list of activities (its SceneActivity then finishes the grade).
bool isFinalActivity(const char* scene);
// Back to a scene after the sound front's click: through a SwitchSceneCS on the object named "Switch".
Json goTo(const std::string& scene);

} // namespace kitgen::workshop
