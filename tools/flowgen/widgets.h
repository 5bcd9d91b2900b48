#pragma once
// The pieces every flow screen is made of: camera, canvas, pictures, labels and buttons that click.
#include <string>
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace flowgen {

using scenekit::Json;
using scenekit::Obj;

inline constexpr const char* kInk = "#2b2146"; // the art kit's one outline colour
inline constexpr const char* kCream = "#fff6e0";
inline constexpr float kMinButton = 120; // canvas units: a small finger's reach

// Anchors by name: the box's reference point in its parent.
enum class Anchor { Center, TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom, Left, Right };

Json rect(float x, float y, float w, float h, Anchor anchor = Anchor::Center);
Obj camera();
// The camera-space canvas every screen draws on.
Obj canvas();
// A full-screen background: the art's 1600 x 960 (tools/artgen screenFrame) grown to cover the screen.
Obj background(const std::string& sprite);
Obj picture(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
            Anchor anchor = Anchor::Center);
Obj label(const std::string& name, const std::string& text, float x, float y, float w, float h, float size,
          const std::string& colour = kInk, Anchor anchor = Anchor::Center);
// A button with its picture; every press plays the click sound of the scene's "Click" object first.
Obj button(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
           std::vector<Json> actions, Anchor anchor = Anchor::Center, bool clicks = true);
// Sources at the scene's root: looping menu music and the click.
Obj music(const std::string& clip);
Obj sound(const std::string& name, const std::string& clip);
// The advert service object; placed first so that it starts before the screens that ask it for adverts.
Obj adverts();

// Throws when a button is smaller than a finger (kMinButton on its shorter side).
void checkReach(const std::string& what, float w, float h);

} // namespace flowgen
