// "ServicesGallery": every shared helper and ambient animator at work on one screen: a hand pointing the
// way, a panel popping up, a pulsing button, floating clouds, a waving flag, a spinning flare, a piggy
// bank paying out 37 as 10+10+10+5+1+1, the settings panel behind the gear, and the exit panel on Escape.
#include "tools/kitgen/kitgen.h"
#include "tools/servicesgen/settings_pieces.h"

namespace kitgen {
namespace {

// A world-space picture (behind the canvas, which has no background of its own).
Obj worldSprite(const std::string& name, const std::string& sprite, float x, float y, float scale, int order = 0)
{
    Obj o(name);
    o.at(x, y).scaled(scale).with("SpriteRenderer", {{"sprite", sprite}, {"orderInLayer", order}});
    return o;
}

Obj caption(const std::string& name, const std::string& text, float x, float y)
{
    return label(name, text, x, y, 360, 50, 32);
}

std::vector<Obj> worldExhibits()
{
    std::vector<Obj> out;
    Obj cloudA = worldSprite("CloudA", "cloud_puff", -2.7f, 2.85f, 0.7f);
    cloudA.with("Floating", {{"floatSpeed", 1.4}, {"floatDistance", 0.18}});
    Obj cloudB = worldSprite("CloudB", "cloud_puff", 4.6f, 2.8f, 0.7f);
    cloudB.with("Floating", {{"floatSpeed", 1.0}, {"floatDistance", 0.25}});
    Obj cloudC = worldSprite("CloudC", "cloud_puff", 0.2f, 2.95f, 0.5f);
    cloudC.with("MoveHelperGen", {{"FinalScale", {2.0, 2.95, 0}}, {"loopType", 2}, {"time", 6}});
    out.push_back(std::move(cloudA));
    out.push_back(std::move(cloudB));
    out.push_back(std::move(cloudC));

    // The flag waves from its pole side; the flare tumbles behind a coin.
    Obj pole("FlagPole");
    pole.at(2.05f, -1.3f).with("SpriteRenderer", {{"sprite", "flag_pole"}});
    out.push_back(std::move(pole));
    Obj flag("Flag");
    flag.at(2.85f, -0.85f)
        .scaled(1.5f)
        .with("WavySprite", {{"texture", "flag_wave"},
                             {"divisionsX", 12},
                             {"divisionsY", 6},
                             {"waveDirection", 0},
                             {"staticSide", 3},
                             {"waveFrequency", 9},
                             {"waveForce", 0.06},
                             {"waveSpeed", 4},
                             {"orderInLayer", 1}});
    out.push_back(std::move(flag));
    Obj flare = worldSprite("Flare", "flare", 5.2f, -1.0f, 1.1f);
    flare.with("RotateFlareHolder");
    out.push_back(std::move(flare));
    out.push_back(worldSprite("FlareCoin", "money_10", 5.2f, -1.0f, 1.0f, 2));
    return out;
}

Obj piggyBank()
{
    Obj bank("PiggyBank");
    bank.with("Rect", rect(-300, -120, 230, 196))
        .with("Image", {{"sprite", "piggy_bank"}, {"preserveAspect", true}})
        .with("Button", {{"onClick", Json::array({scenekit::action("Canvas/PiggyBank", "PayOut")})}})
        .with("MoneyBox", {{"amount", 37},
                           {"coinTemplate", "Canvas/CoinTemplate"},
                           {"coinSprites", {"money_1", "money_5", "money_10"}},
                           {"coinValues", {1, 5, 10}},
                           {"tray", "Canvas/Tray"},
                           {"spacing", 96}});
    return bank;
}

} // namespace

void writeServicesGallery(Output& out)
{
    Obj c = canvas();

    // A hand pointing the way to the star.
    c.add(picture("Goal", "star_particle", -330, 150, 110, 110));
    Obj hand = picture("Hand", "hand_pointer", -540, 150, 120, 148);
    c.add(std::move(hand));
    Obj handTo("HandTo");
    handTo.with("Rect", rect(-380, 120, 10, 10));
    c.add(std::move(handTo));
    Obj pointer("Pointer");
    pointer.with("ArrowAnimate",
                 {{"Arrow", "Canvas/Hand"}, {"moveToObj", "Canvas/HandTo"}, {"isAnimate", true}, {"AnimSpeed", 0.7}});
    c.add(std::move(pointer));
    c.add(caption("HandCaption", "Follow the hand", -430, 40));

    // A panel popping up again and again.
    Obj pop = picture("PopPanel", "panel_complete", 0, 150, 300, 190);
    // The panel's ribbon, lettered as the level's panel letters it (the art fits the box by its height).
    Obj title("Title");
    title.with("Rect", rect(0, 77, 158, 29)).with("Text", scenekit::lettering("WELL DONE!", 24));
    pop.add(std::move(title));
    pop.scaled(0.2f).with("ScaleHelper2", {{"FinalScale", {1, 1, 1}}, {"easeType", 7}, {"loopType", 1}, {"time", 1.6}});
    c.add(std::move(pop));
    c.add(caption("PopCaption", "Pop!", 0, 30));

    // A button that breathes.
    Obj play = picture("PlayButton", "btn_play", 430, 150, 170, 170);
    play.with("Pulsate", {{"speed", 4}});
    c.add(std::move(play));
    c.add(caption("PulseCaption", "Press me", 430, 40));

    // The piggy bank pays 37 out as 10+10+10+5+1+1 when tapped.
    c.add(piggyBank());
    Obj coin = picture("CoinTemplate", "money_1", 0, 0, 90, 90);
    coin.inactive();
    c.add(std::move(coin));
    Obj tray("Tray");
    tray.with("Rect", rect(-300, -285, 620, 110));
    c.add(std::move(tray));
    c.add(caption("BankCaption", "Tap the piggy bank", -300, -10));
    c.add(caption("FlagCaption", "A waving flag", 230, -320));
    c.add(caption("FlareCaption", "A spinning flare", 520, -320));

    servicesgen::PanelOptions panel;
    c.add(servicesgen::settingsPanel(panel));

    std::vector<Obj> roots{camera(), servicesgen::audioOwner(), servicesgen::exitPanel()};
    for (Obj& o : worldExhibits())
        roots.push_back(std::move(o));
    roots.push_back(std::move(c));
    Obj music("Music");
    music.with("AudioSource", {{"clip", "menu_music"}, {"loop", true}, {"volume", 0.55}});
    roots.push_back(std::move(music));
    out.scene("ServicesGallery", roots);
}

} // namespace kitgen
