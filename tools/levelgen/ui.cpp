// The level's canvas: coin counter, pause, the three drive controls, the countdown and the panels.
#include "tools/levelgen/levelgen.h"
#include "tools/servicesgen/settings_pieces.h"

namespace levelgen {
namespace {

constexpr const char* kManager = "GameManager";

// One point (ax, ay) serves as both anchors and as the pivot, so the object keeps a fixed size and
// x, y is the offset from that point of the parent. With 0, 1 this is the top left corner: the
// coin bar's 24, -20 means 24 in and 20 down. The default centres the object.
Json rect(float x, float y, float w, float h, float ax = 0.5f, float ay = 0.5f)
{
    return {{"anchorMin", {ax, ay}},
            {"anchorMax", {ax, ay}},
            {"pivot", {ax, ay}},
            {"anchoredPosition", {x, y}},
            {"sizeDelta", {w, h}}};
}

// Anchors in opposite corners with no extra size make the object match its parent, whatever the
// screen's shape.
Json fullScreen()
{
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"pivot", {0.5, 0.5}},
            {"anchoredPosition", {0, 0}},
            {"sizeDelta", {0, 0}}};
}

// A click runs two actions in order: op on the manager, then Play on the button itself for the
// click sound.
Obj button(const std::string& name, const std::string& sprite, Json place, const std::string& op)
{
    Obj b(name);
    b.with("Rect", std::move(place))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button", {{"onClick", Json::array({scenekit::action(kManager, op)})}})
        .with("AudioSource", {{"clip", "click"}, {"playOnAwake", false}});
    // The Button is already stored by now, so component() is used to reach its list. The path
    // holds only for a direct child of Canvas; a button nested deeper would need a longer one.
    b.component("Button")["onClick"].push_back(scenekit::action("Canvas/" + name, "Play"));
    return b;
}

// A pedal: pressed drives, released stops (a finger sliding off still releases it).
Obj pedal(const std::string& name, const std::string& sprite, Json place, const std::string& down,
          const std::string& up)
{
    Obj b(name);
    Json trigger{{"pointerDown", Json::array({scenekit::action(kManager, down)})}};
    // With an empty up, pointerUp is left out altogether: Jump acts on the press alone, while Back
    // and Forward send ZeroMovement on release.
    if (!up.empty())
        trigger["pointerUp"] = Json::array({scenekit::action(kManager, up)});
    // The Button gets no onClick; the ops are wired through the EventTrigger, because driving has
    // to begin at the press and not after a full click.
    b.with("Rect", std::move(place))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button")
        .with("EventTrigger", trigger);
    return b;
}

// A panel over a dimmed screen, its title lettered on the card's ribbon, with a row of buttons at its foot.
Obj panel(const std::string& name, const std::string& sprite, const std::string& title,
          const std::vector<std::pair<std::string, std::string>>& buttons)
{
    Obj p(name);
    // Starts inactive, so the panel stays hidden until something activates it.
    p.inactive()
        .with("Rect", fullScreen())
        .with("Image", {{"color", {0.12, 0.07, 0.22, 0.55}}})
        .with("AudioSource", {{"clip", "whoosh"}});
    // levelCanvas fetches this object with child("Card") and uses the result unchecked, so the
    // name must stay the same in both places.
    Obj card("Card");
    card.with("Rect", rect(0, 10, 760, 600)).with("Image", {{"sprite", sprite}});
    Obj heading("Title");
    heading.with("Rect", rect(0, 242, 500, 92)).with("Text", scenekit::lettering(title, 76));
    card.add(std::move(heading));
    const float spacing = 190;
    // Centres the row: three buttons stand at -190, 0 and 190, two at -95 and 95. The list must
    // hold at least one button, since size() - 1 is unsigned.
    float x = -spacing * static_cast<float>(buttons.size() - 1) / 2;
    // The first of each pair is both the object's name and the manager's op. The sprite here is
    // the button's own and hides the parameter, which the card has already used.
    for (const auto& [op, sprite] : buttons) {
        Obj b(op);
        b.with("Rect", rect(x, -200, 150, 150))
            .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
            .with("Button", {{"onClick", Json::array({scenekit::action(kManager, op)})}});
        card.add(std::move(b));
        x += spacing;
    }
    p.add(std::move(card));
    return p;
}

// y is measured up from the middle of the card. The 620 width leaves 70 units free on each side of
// the 760 wide card.
Obj caption(const std::string& text, float y)
{
    Obj c("Caption");
    c.with("Rect", rect(0, y, 620, 110))
        .with("Text",
              {{"text", text}, {"fontSize", 64}, {"bold", true}, {"color", "#2b2146"}, {"raycastTarget", false}});
    return c;
}

// Only the step passed as shown starts active; the others wait to be switched on. Unlike in
// button(), playOnAwake is not set here and keeps its default.
Obj countdown(const std::string& name, const std::string& sprite, float w, bool shown, const std::string& sound)
{
    Obj c(name);
    if (!shown)
        c.inactive();
    c.with("Rect", rect(0, 40, w, 320))
        .with("Image", {{"sprite", sprite}, {"raycastTarget", false}})
        .with("AudioSource", {{"clip", sound}});
    return c;
}

} // namespace

// The names Canvas and PausePanel are repeated in path strings, in button() and in the
// settingsPanel call, so renaming either object means changing those too.
Obj levelCanvas()
{
    Obj canvas("Canvas");
    canvas.with("Canvas", {{"sortingLayer", "13"}});

    Obj bar("CoinBar");
    bar.with("Rect", rect(24, -20, 340, 110, 0, 1)).with("Image", {{"sprite", "coin_plate"}, {"raycastTarget", false}});
    Obj total("TotalCoins");
    total.with("Rect", rect(40, 2, 210, 90))
        .with("Text",
              {{"text", "0"}, {"fontSize", 60}, {"bold", true}, {"color", "#2b2146"}, {"raycastTarget", false}});
    bar.add(std::move(total));
    // Everything that reaches up to the top of the screen is laid out below a shown banner strip.
    bar.with("BannerSpace");
    canvas.add(std::move(bar));

    canvas.add(button("Pause", "btn_pause", rect(-24, -20, 148, 148, 1, 1), "Pause").with("BannerSpace"));
    // Back covers 28 to 200 from the left edge and Jump begins at 228, which leaves a gap of 28
    // between them.
    canvas.add(pedal("Back", "btn_back", rect(28, 24, 172, 172, 0, 0), "Back", "ZeroMovement"));
    canvas.add(pedal("Jump", "btn_jump", rect(228, 24, 172, 172, 0, 0), "jump", ""));
    canvas.add(pedal("Forward", "btn_forward", rect(-28, 24, 172, 172, 1, 0), "Forward", "ZeroMovement"));

    canvas.add(countdown("Ready1", "countdown_2", 320, true, "countdown_beep").with("BannerSpace"));
    canvas.add(countdown("Ready2", "countdown_1", 320, false, "countdown_beep").with("BannerSpace"));
    // Kept in a variable because it still gets a child and an animation. The scale reaches 1.15 at
    // 0.2 s and settles at 1 by 0.35 s; the fade ends at 1.2 s, and only then, at 1.25 s, does the
    // object switch itself off, just inside the 1.3 s clip.
    Obj go = countdown("Go", "countdown_go", 498, false, "countdown_go");
    go.with("BannerSpace");
    Obj word("Word");
    word.with("Rect", rect(0, 6, 440, 250)).with("Text", scenekit::lettering("GO!", 250));
    go.add(std::move(word));
    // "GO!" pops and fades away by itself, in real time, its word with it.
    go.with("Animation", {{"unscaledTime", true},
                          {"clip",
                           {{"duration", 1.3},
                            {"tracks",
                             {{{"property", "scale"}, {"keys", {{0, 0.6}, {0.2, 1.15}, {0.35, 1}, {1.3, 1}}}},
                              {{"property", "alpha"}, {"keys", {{0, 1}, {0.8, 1}, {1.2, 0}}}},
                              {{"path", "Word"}, {"property", "alpha"}, {"keys", {{0, 1}, {0.8, 1}, {1.2, 0}}}},
                              {{"property", "active"}, {"keys", {{0, true}, {1.25, false}}}}}}}}});
    canvas.add(std::move(go));

    Obj pause = panel("PausePanel", "panel_pause", "PAUSED",
                      {{"Resume", "btn_resume"}, {"Replay", "btn_replay"}, {"menu", "btn_menu"}});
    // The stored advert picture, when there is one, shows in the pause card; until then nothing shows.
    Obj picture("AdPicture");
    // child() points into the panel's own list of children, so the card is looked up again for
    // each use: an add() to pause may move it in memory.
    pause.child("Card")->add(caption("Take a break!", 60));
    picture.with("Rect", rect(0, -40, 420, 150))
        .with("Image", {{"color", {1, 1, 1, 0}}, {"preserveAspect", true}, {"raycastTarget", false}});
    // Has no image of its own and covers the same box as AdPicture.
    Obj loadBg("LoadBG");
    loadBg.with("Rect", rect(0, -40, 420, 150));
    pause.child("Card")->add(std::move(picture)).add(std::move(loadBg));
    // The settings gear of both games: music and sounds switched separately, the same stored setting.
    // Below the coin bar (20 to 130 units from the top), not over it.
    pause.add(servicesgen::settingsPanel({"Canvas/PausePanel", false, false, 110, -220}));
    // with() returns an lvalue reference, so without std::move the whole panel would be copied.
    // pause must not be used after this.
    canvas.add(std::move(pause.with("BannerSpace")));

    Obj failed = panel("GameOverPanel", "panel_failed", "TRY AGAIN", {{"Replay", "btn_replay"}, {"menu", "btn_menu"}});
    // The lower caption ends 75 below the card's centre, clear of the buttons, whose tops are at
    // 125 below.
    failed.child("Card")->add(caption("So close!", 70)).add(caption("Race again?", -20));
    canvas.add(std::move(failed.with("BannerSpace")));

    Obj done = panel("CompletePanel", "panel_complete", "WELL DONE!",
                     {{"Replay", "btn_replay"}, {"menu", "btn_menu"}, {"Next", "btn_next"}});
    // The icon ends at x -60 and the number's box begins at -50, so they read as one line.
    Obj coinIcon("CoinIcon");
    coinIcon.with("Rect", rect(-110, -80, 100, 100)).with("Image", {{"sprite", "coin"}, {"raycastTarget", false}});
    Obj total3("TotalCoins3");
    total3.with("Rect", rect(70, -80, 240, 100))
        .with("Text", {{"text", "0"},
                       {"fontSize", 76},
                       {"bold", true},
                       {"color", "#2b2146"},
                       {"alignment", 3},
                       {"raycastTarget", false}});
    done.child("Card")->add(std::move(coinIcon)).add(std::move(total3));
    canvas.add(std::move(done.with("BannerSpace")));
    return canvas;
}

} // namespace levelgen
