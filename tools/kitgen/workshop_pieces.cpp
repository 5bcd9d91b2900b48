/*
 * Builds the parts that Workshop scenes are made of, from backgrounds, pictures and buttons to
 * characters and particle bursts, and puts them together into a scene's list of roots. Pieces
 * start as a named object with a rect measured from the screen's middle, to which components are
 * added. fromBottom re-anchors such a rect to the bottom edge; characters and speech bubbles
 * always go through it, other pieces only when roots is asked to. roots also adds the Switch
 * object that goTo's action is aimed at.
 */
#include "tools/kitgen/workshop_pieces.h"

#include "tools/servicesgen/settings_pieces.h"

namespace kitgen::workshop {

Obj background(const std::string& sprite)
{
    Obj bg("Background");
    // The art's screen frame (16:9 with a band above and below for 4:3), grown where a screen is wider.
    bg.with("Rect", rect(0, 0, 1600, 960))
        .with("Image", {{"sprite", sprite}, {"raycastTarget", false}})
        .with("BackgroundFit");
    return bg;
}

Obj& fromBottom(Obj& o)
{
    Json& r = o.component("Rect");
    // Makes a second call harmless. Characters and bubbles are tied when built and may pass
    // through roots again; without this test the half height would be added twice and lift them.
    if (r.contains("anchorMin"))
        return o; // tied already
    // Measured from the bottom edge, the same place is half a screen higher: with a half height of
    // 360, y -200 becomes 160. On the reference screen nothing moves; on a taller one the piece
    // follows the edge.
    r["anchoredPosition"][1] = r["anchoredPosition"][1].get<float>() + kHalfHeight;
    r.update({{"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 0}}});
    return o;
}

Obj mark(const std::string& name, float x, float y)
{
    Obj o(name);
    o.with("Rect", rect(x, y, 10, 10));
    return o;
}

Obj image(const std::string& name, const std::string& sprite, float x, float y, float w, float h)
{
    Obj o(name);
    o.with("Rect", rect(x, y, w, h))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}});
    return o;
}

Obj button(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
           std::vector<Json> actions, bool clicks)
{
    // The sound comes first and the actions keep the caller's order, which matters where one hides
    // the button or loads a scene.
    Json onClick = Json::array();
    if (clicks)
        onClick.push_back(scenekit::action(kFront, "BtnClickSnd"));
    for (auto& a : actions)
        onClick.push_back(std::move(a));
    Obj o(name);
    o.with("Rect", rect(x, y, w, h))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button", {{"onClick", onClick}});
    return o;
}

Obj character(const std::string& name, const std::string& id, float x, float scale)
{
    const std::string stem = "ws_" + id;
    // Tied to the screen's bottom, where the body's cut edge belongs (4:3 shows more below the middle): the
    // art's body ends at its frame's bottom, so half the scaled frame above the edge puts it there exactly.
    constexpr float kW = 360, kH = 520;
    Obj c(name);
    // At scale 0.5 the frame is 260 high, so its centre must be 130 above the edge. The half
    // height taken off here is added back by fromBottom, leaving y at 130.
    c.with("Rect", rect(x, kH * scale / 2 - kHalfHeight, kW, kH)).scaled(scale);
    fromBottom(c);
    c.add(image("Body", stem, 0, 0, 360, 520));
    Obj eyes = image("Eyes", stem + "_eyes_0", 0, 110, 160, 80);
    eyes.with("EyeBlinkControl",
              {{"sprs0", {stem + "_eyes_0", stem + "_eyes_1", stem + "_eyes_2"}}, {"isScriptControl", true}});
    c.add(eyes);
    Obj mouth = image("Mouth", stem + "_mouth_0", 0, 58, 90, 56);
    mouth.with("LipControl",
               {{"sprs0", {stem + "_mouth_0", stem + "_mouth_1", stem + "_mouth_2"}}, {"isScriptControl", true}});
    c.add(mouth);
    return c;
}

Obj bubble(const std::string& name, const std::string& sprite, float x, float y, float scale)
{
    // With the characters, at the bottom.
    Obj b = image(name, sprite, x, y, 700, 280);
    fromBottom(b);
    b.scaled(scale);
    // The text starts empty; the typewriter reaches it by the child's name, Text.
    b.add(label("Text", "", 0, 32, 600, 170, 44));
    return b;
}

Obj sparkles(const std::string& name, float x, float y, const std::string& sprite, int count)
{
    Obj p(name);
    // With a rate of 0, particles come from the single burst alone, so a count of 0 gives none.
    // Nothing plays until some action asks for it.
    p.with("Rect", rect(x, y, 10, 10))
        .with("ParticleSystem", {{"playOnAwake", false},
                                 {"looping", false},
                                 {"duration", 1.5},
                                 {"rateOverTime", 0},
                                 {"bursts", {{{"time", 0}, {"count", count}}}},
                                 {"shape", "circle"},
                                 {"radius", 0.3},
                                 {"startLifetime", {0.8, 1.4}},
                                 {"startSpeed", {1.5, 3.5}},
                                 {"startSize", {0.25, 0.5}},
                                 {"spin", {-180, 180}},
                                 {"gravity", {0, -3}},
                                 {"endColor", "#ffffff00"},
                                 {"sprite", sprite}});
    return p;
}

std::vector<Obj> roots(Obj canvas, std::vector<Obj> more, bool onBottom)
{
    // Runs before the settings panel is added, so that panel keeps its own anchors. The background
    // stays centred so that it covers the screen evenly.
    if (onBottom)
        for (Obj& piece : canvas.children())
            if (piece.name() != "Background")
                fromBottom(piece);
    canvas.add(servicesgen::settingsPanel({"Canvas", true, true, 100, -100}));
    // The truck game's banner stays off in the Workshop: its top strip is the activities' own.
    Obj noBanner("NoBanner");
    noBanner.with("BannerHide");
    std::vector<Obj> all{servicesgen::audioOwner(), camera("#8fc8f0"), std::move(canvas), std::move(noBanner)};
    Obj sw("Switch");
    sw.with("SwitchSceneCS");
    all.push_back(std::move(sw));
    for (auto& m : more)
        all.push_back(std::move(m));
    return all;
}

// Works only in a scene put together by roots, which supplies the Switch object.
Json goTo(const std::string& scene) { return scenekit::action("Switch", "LoadLevel", scene); }

} // namespace kitgen::workshop
