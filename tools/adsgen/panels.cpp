/*
 * Builds the advert, more-games and loading panels as object trees whose components hold their
 * settings as JSON. Small helpers make the rectangles, labels and buttons in them. Components and
 * click actions point at objects by path string, so the path a caller passes must be where it adds
 * the returned panel, and renaming a child means changing its path too.
 */
#include "tools/adsgen/panels.h"

namespace adsgen {
namespace {

constexpr const char* kInk = "#2b2146";
constexpr const char* kCream = "#fff6e0";
constexpr const char* kDim = "#2b2146c0";
constexpr int kTiles = 4;

// Labels are no raycast targets, so one laid over a button leaves the tap to the button.
Obj text(const std::string& name, const std::string& line, float x, float y, float w, float h, float size,
         const char* colour = kInk)
{
    Obj o(name);
    o.with("Rect", box(x, y, w, h))
        .with("Text",
              {{"text", line}, {"fontSize", size}, {"bold", true}, {"color", colour}, {"raycastTarget", false}});
    return o;
}

Obj button(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
           std::vector<Json> actions)
{
    Json onClick = Json::array();
    for (auto& a : actions)
        onClick.push_back(std::move(a));
    Obj o(name);
    o.with("Rect", box(x, y, w, h))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button", {{"onClick", onClick}});
    return o;
}

} // namespace

Json fullScreen() { return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

Json box(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

Obj bigAdPanel(const std::string& name, const std::string& path, const BigAdOptions& options)
{
    const std::string card = path + "/Card";
    const std::string picture = card + "/GameBG";
    Obj panel(name);
    // The compact form fills only its own box, with a clear image that is no raycast target; the
    // other dims the whole screen.
    if (options.compact)
        panel.with("Rect", box(options.x, options.y, options.w, options.h))
            .with("Image", {{"color", "#00000000"}, {"raycastTarget", false}});
    else
        panel.with("Rect", fullScreen()).with("Image", {{"color", kDim}});
    Json control = {{"adBG", card}, {"gameImg", picture}};
    if (!options.loadCtrl.empty())
        control["loadCtrl"] = options.loadCtrl;
    panel.with("AdPanelControl", control)
        .with("AdsXMLLoader", {{"adPanelCtrl", path}, {"BigAdImage", picture}})
        .with("smartBannerScript", {{"tempImage", picture}});
    if (!options.active)
        panel.inactive();

    // A title makes the card 40 higher and moves its centre by -20: at 600 high, its edges go from
    // 300 and -300 to 300 and -340. The picture, badge and close button are placed from that
    // centre, so they shift by top / 2 too.
    const float top = options.title.empty() ? 0 : 40;
    const float w = options.compact ? options.w : 1000, h = options.compact ? options.h : 600;
    Obj body("Card");
    body.with("Rect", box(0, -top / 2, w, h + top)).with("Image", {{"color", kCream}});
    // The picture is the install button too: a tap anywhere on the advert asks for the app.
    Obj shown("GameBG");
    // The width is 94% of the card's and the height follows at 16:9: a card 1000 wide gives 940 by
    // 528.75.
    shown.at(0, 0)
        .with("Rect", box(0, -top / 2 - (options.compact ? 0 : 10), w - 60 * w / 1000, (w - 60 * w / 1000) * 9 / 16))
        .with("Image", {{"preserveAspect", true}})
        .with("Button", {{"onClick", Json::array({scenekit::action(path, "ShowAdGame")})}})
        .inactive();
    body.add(shown);
    Obj badge = button("Install", "btn_play", 0.38f * w, -0.37f * h - top / 2, 150, 150,
                       {scenekit::action(path, "ShowAdGame")});
    badge.inactive();
    body.add(badge);
    if (!options.compact) {
        // Without actions from the caller, Close runs the panel's own CloseAndLoadScene. The
        // compact form has no close button, so onClose goes unread there.
        std::vector<Json> close = options.onClose;
        if (close.empty())
            close.push_back(scenekit::action(path, "CloseAndLoadScene"));
        body.add(button("Close", "btn_exit", 470, 270 + top / 2, 130, 130, close));
    }
    if (!options.title.empty())
        body.add(text("Title", options.title, 0, 300, 800, 70, 52));
    panel.add(body);
    return panel;
}

Obj moreGamesPanel(const std::string& path, const std::string& handlerPath)
{
    const std::string tiles = path + "/Card/Tiles";
    // Entry i of the two lists names tile i and its Loading child, so order and names must match
    // the tiles built below.
    Json smallImgs = Json::array(), loadObjs = Json::array();
    for (int i = 0; i < kTiles; ++i) {
        smallImgs.push_back(tiles + "/Tile" + std::to_string(i));
        loadObjs.push_back(tiles + "/Tile" + std::to_string(i) + "/Loading");
    }
    // The last part of the path; without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    const std::string name = path.substr(path.rfind('/') + 1);
    Obj panel(name);
    panel.with("Rect", fullScreen())
        .with("Image", {{"color", kDim}})
        .with("MoreGameControl", {{"xmlldr", path},
                                  {"content", tiles},
                                  {"startPos", tiles},
                                  {"endPos", tiles},
                                  {"smallImgs", smallImgs},
                                  {"loadObjs", loadObjs}})
        .with("XMLLoader", {{"moregameCtrl", path}})
        .inactive();
    Obj body("Card");
    body.with("Rect", box(0, 0, 1060, 560)).with("Image", {{"color", kCream}});
    body.add(text("Title", "More games", 0, 200, 700, 80, 60));
    Obj row("Tiles");
    row.with("Rect", box(0, -40, 1000, 260));
    for (int i = 0; i < kTiles; ++i) {
        // Centres fall at -375, -125, 125 and 375: tiles 230 wide leave gaps of 20 and fit the
        // row's 1000. Another tile count needs a new start or step.
        Obj tile = button("Tile" + std::to_string(i), "", -375.0f + 250.0f * static_cast<float>(i), 0, 230, 230,
                          {scenekit::action(path, "ShowMoreGame", i)});
        tile.component("Image")["sprite"] = nullptr;
        tile.component("Image")["color"] = "#ffe9b3";
        tile.add(text("Loading", "...", 0, 0, 200, 80, 60));
        row.add(tile);
    }
    body.add(row);
    body.add(button("Close", "btn_exit", 500, 250, 130, 130, {scenekit::action(handlerPath, "HidePanel", "Moregame")}));
    panel.add(body);
    return panel;
}

// Reuses button(), then swaps its sprite for a plain fill and adds a label at half the button's
// height: h = 80 gives font size 40.
Obj wordButton(const std::string& name, const std::string& word, float x, float y, float w, float h,
               const std::string& fill, std::vector<Json> actions)
{
    Obj o = button(name, "", x, y, w, h, std::move(actions));
    o.component("Image")["sprite"] = nullptr;
    o.component("Image")["color"] = fill;
    o.add(text("Label", word, 0, 0, w, h, h * 0.5f, kCream));
    return o;
}

// Returned inactive, so it stays hidden until something activates it.
Obj loadPanel(const std::string& name)
{
    Obj panel(name);
    panel.with("Rect", fullScreen()).with("Image", {{"color", "#4cc3ff"}}).inactive();
    panel.add(text("Caption", "Loading...", 0, 0, 800, 120, 80, kCream));
    return panel;
}

} // namespace adsgen
