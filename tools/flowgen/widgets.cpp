/*
 * Turns short calls into scene objects, each a named object with its components filled in, which
 * the three flow screens nest and return as scene roots. Most visible pieces get their box from
 * rect(), which resolves a named anchor to numbers. Buttons are checked for size before they are
 * built, and unless told otherwise they address a root object named "Click", so a scene with such
 * buttons has to include sound("Click", ...) too.
 */
#include "tools/flowgen/widgets.h"

#include <stdexcept>

namespace flowgen {
namespace {

Json anchorPoint(Anchor a)
{
    switch (a) {
    case Anchor::TopLeft: return {0, 1};
    case Anchor::TopRight: return {1, 1};
    case Anchor::BottomLeft: return {0, 0};
    case Anchor::BottomRight: return {1, 0};
    case Anchor::Top: return {0.5, 1};
    case Anchor::Bottom: return {0.5, 0};
    case Anchor::Left: return {0, 0.5};
    case Anchor::Right: return {1, 0.5};
    case Anchor::Center: break;
    }
    return {0.5, 0.5};
}

} // namespace

// Both anchors get the same point, so the box keeps its size whatever its parent's size. The
// offset runs from that point with y upwards: TopRight with (-190, -80) lies 190 left of and 80
// below the parent's top right corner.
Json rect(float x, float y, float w, float h, Anchor anchor)
{
    Json p = anchorPoint(anchor);
    return {{"anchorMin", p}, {"anchorMax", p}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

Obj camera()
{
    Obj cam("Main Camera");
    // The screens are laid out for 1280 x 720: a narrower screen (4:3) sees more above and below.
    cam.tagged("MainCamera")
        .at(0, 0, -10)
        .with("Camera", {{"size", 3.6}, {"backgroundColor", "#4cc3ff"}, {"minAspect", 16.0 / 9.0}});
    return cam;
}

Obj canvas()
{
    Obj c("Canvas");
    c.with("Canvas", {{"sortingLayer", "UI"}});
    return c;
}

Obj background(const std::string& sprite)
{
    Obj bg("Background");
    // The 16:9 picture with a band above and below for 4:3 (the art's screen frame); it grows to cover
    // only where a screen is wider than the art.
    bg.with("Rect", rect(0, 0, 1600, 960))
        .with("Image", {{"sprite", sprite}, {"raycastTarget", false}})
        .with("BackgroundFit");
    return bg;
}

Obj picture(const std::string& name, const std::string& sprite, float x, float y, float w, float h, Anchor anchor)
{
    Obj o(name);
    // The picture takes no taps, so a coin or lock laid over a button leaves the press to the
    // button.
    o.with("Rect", rect(x, y, w, h, anchor))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}});
    return o;
}

Obj label(const std::string& name, const std::string& text, float x, float y, float w, float h, float size,
          const std::string& colour, Anchor anchor)
{
    Obj o(name);
    o.with("Rect", rect(x, y, w, h, anchor))
        .with("Text",
              {{"text", text}, {"fontSize", size}, {"bold", true}, {"color", colour}, {"raycastTarget", false}});
    return o;
}

// Exactly 120 passes, while 300 x 119 throws. It sees the size as given, before any scaling of the
// button or its parents.
void checkReach(const std::string& what, float w, float h)
{
    if (w < kMinButton || h < kMinButton)
        throw std::logic_error(what + " is too small for a finger: " + std::to_string(w) + " x " + std::to_string(h));
}

Obj button(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
           std::vector<Json> actions, Anchor anchor, bool clicks)
{
    checkReach("button '" + name + "'", w, h);
    // Starts as an array so that a button without clicks or actions still gets an empty list, not
    // null. With the click sound at position 0, the caller's first action is at 1, the entry the
    // main menu overwrites for More games, Rate us and Exit. Without the sound, positions move
    // down by one.
    Json onClick = Json::array();
    if (clicks)
        onClick.push_back(scenekit::action("Click", "Play"));
    for (auto& a : actions)
        onClick.push_back(std::move(a));
    Obj o(name);
    o.with("Rect", rect(x, y, w, h, anchor))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button", {{"onClick", onClick}});
    return o;
}

Obj music(const std::string& clip)
{
    Obj o("Music");
    o.with("AudioSource", {{"clip", clip}, {"loop", true}, {"volume", 0.6}, {"playOnAwake", true}});
    return o;
}

Obj sound(const std::string& name, const std::string& clip)
{
    Obj o(name);
    o.with("AudioSource", {{"clip", clip}, {"playOnAwake", false}});
    return o;
}

Obj adverts()
{
    Obj o("AdmobAds");
    o.with("AdmobAds");
    return o;
}

} // namespace flowgen
