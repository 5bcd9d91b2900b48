#include "tools/flowgen/screens.h"

#include "tools/adsgen/panels.h"
#include "tools/servicesgen/settings_pieces.h"

namespace flowgen {
namespace {

// A small round button with its name written under it.
Obj captioned(const std::string& name, const std::string& sprite, const std::string& caption, float x, float y,
              const std::string& op, Anchor anchor)
{
    Obj b = button(name, sprite, x, y, 148, 148, {scenekit::action("Menu", op)}, anchor);
    b.add(label("Caption", caption, 0, -100, 240, 50, 30, kCream));
    return b;
}

} // namespace

std::vector<Obj> mainMenuScene()
{
    Obj c = canvas();
    c.add(background("bg_menu"));
    c.add(picture("Title", "logo_truckyard", 0, 60, 640, 199));
    c.add(button("Play", "btn_play", 0, -150, 208, 208, {scenekit::action("Menu", "selectionMove")}));

    // The small buttons stand on the hills with their captions on the road above its dashes: tied to the
    // screen's middle like the background's ground (4:3 shows more road below them), and to the sides.
    // More games and rating lead out of the game: the panel's tiles and the rating link pass the parental gate.
    Obj more = captioned("MoreGames", "btn_more_games", "More games", 130, -165, "moreGames", Anchor::Left);
    more.component("Button")["onClick"][1] = scenekit::action("Panels", "ShowPanel", "Moregame");
    c.add(more);
    Obj rate = captioned("Rate", "btn_rate", "Rate us", 320, -165, "rateUs", Anchor::Left);
    rate.component("Button")["onClick"][1] = scenekit::action("RateUs", "RateUs");
    c.add(rate);
    Obj exit = captioned("Exit", "btn_exit", "Exit", -130, -165, "GameExit", Anchor::Right);
    exit.component("Button")["onClick"][1] = scenekit::action("ExitPanel", "Open");
    c.add(exit);
    // The Workshop, the kit's game in the same town: its splash through the scene loader.
    Obj workshop = button("Workshop", "btn_workshop", -320, -165, 148, 148,
                          {scenekit::action("Menu", "LoadScene", "Load")}, Anchor::Right);
    workshop.add(label("Caption", "Workshop", 0, -100, 240, 50, 30, kCream));
    c.add(workshop);

    // The coin grant: a coin plate that reads what it gives. Top controls stay below the banner strip.
    Obj coins = button("FreeCoins", "coin_plate", -190, -80, 340, 120, {scenekit::action("Menu", "CoinsAdded")},
                       Anchor::TopRight);
    coins.with("BannerSpace");
    coins.add(picture("Coin", "coin", -120, 0, 90, 90));
    coins.add(label("Amount", "+2000", 35, 0, 220, 90, 50, kInk));
    c.add(coins);

    // The settings gear of both games, below the banner strip: music and sounds switched separately.
    c.add(servicesgen::settingsPanel({"Canvas", false, false, 110, -200}));
    c.add(adsgen::moreGamesPanel("Canvas/MoreGamesPanel", "Panels"));

    // Leaving asks first (the exit button or the back key), with the exit advert beside the question.
    Obj exitPanel = servicesgen::exitPanel();
    Obj* dialog = exitPanel.child("Dialog");
    Obj* question = dialog->child("Card");
    question->component("Rect")["anchoredPosition"] = {-330, 0};
    question->scaled(0.85f);
    adsgen::BigAdOptions beside;
    beside.active = true; // shown with its dialog
    beside.compact = true;
    beside.x = 320;
    beside.w = 600;
    beside.h = 380;
    dialog->add(adsgen::bigAdPanel("AdPanelpBigExit", "ExitPanel/Dialog/AdPanelpBigExit", beside));

    Obj menu("Menu");
    menu.with("MainController", {{"playButton", "Canvas/Play"}}).with("SceneLoader");
    Obj panels("Panels");
    panels.with("PanelHandler", {{"moregamePanel", "Canvas/MoreGamesPanel"}});
    Obj rateUs("RateUs");
    rateUs.with("RateUsControl");
    return {adverts(),           servicesgen::audioOwner(), camera(), c, exitPanel, menu, panels, rateUs,
            music("menu_music"), sound("Click", "click")};
}

} // namespace flowgen
