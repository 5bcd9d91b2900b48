/*
 * Gives kitgen's area writers their output and their basic objects. Output turns a scene or
 * template name into a file path under the source tree and leaves the writing to scenekit; the
 * free functions build the camera, canvas, pictures and labels that go into the roots.
 */
#include "tools/kitgen/kitgen.h"

namespace kitgen {

Output::Output(std::string sourceTree) : root_(std::move(sourceTree)) {}

void Output::scene(const std::string& name, const std::vector<Obj>& roots)
{
    scenekit::writeScene(root_ + "/assets/scenes/" + name + ".json", roots);
}

void Output::sceneTemplate(const std::string& name, const Obj& root)
{
    scenekit::writeTemplate(root_ + "/assets/templates/" + name + ".json", root);
}

void Output::testScene(const std::string& name, const std::vector<Obj>& roots)
{
    // Test scenes have a folder of their own, so one may share its name with a game scene without
    // overwriting it.
    scenekit::writeScene(root_ + "/tests/probe/assets/scenes/" + name + ".json", roots);
}

// Sets no anchors or pivot, unlike garagegen's rect.
Json rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

Obj camera(const std::string& background)
{
    Obj cam("Main Camera");
    // Laid out for 1280 x 720: a narrower screen (4:3) sees more above and below, not less at the sides.
    cam.tagged("MainCamera")
        .at(0, 0, -10)
        .with("Camera", {{"size", 3.6}, {"backgroundColor", background}, {"minAspect", 16.0 / 9.0}});
    // minAspect is the same 16:9 as 1280 x 720; change them together.
    return cam;
}

Obj canvas()
{
    Obj c("Canvas");
    c.with("Canvas", {{"sortingLayer", "UI"}});
    return c;
}

Obj picture(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
            const std::string& colour)
{
    // Without a sprite the image has only its colour, and no aspect to preserve.
    Json image{{"color", colour}, {"raycastTarget", false}};
    if (!sprite.empty()) {
        image["sprite"] = sprite;
        image["preserveAspect"] = true;
    }
    Obj o(name);
    o.with("Rect", rect(x, y, w, h)).with("Image", image);
    return o;
}

Obj label(const std::string& name, const std::string& text, float x, float y, float w, float h, float size)
{
    Obj o(name);
    o.with("Rect", rect(x, y, w, h))
        .with("Text",
              {{"text", text}, {"fontSize", size}, {"bold", true}, {"color", "#2b2146"}, {"raycastTarget", false}});
    return o;
}

} // namespace kitgen
