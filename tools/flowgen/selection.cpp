#include "tools/flowgen/screens.h"

#include <cstdio>
#include <stdexcept>

namespace flowgen {
namespace {

constexpr float kAside = 1242; // where pages that are not on show wait, sideways
constexpr float kTruckPageY = -150;
constexpr float kLevelPageY = -100;
constexpr float kLevelAsideScale = 0.1f;

Json to(const std::string& op, Json arg = nullptr) { return scenekit::action("Controller", op, std::move(arg)); }

std::string two(int n)
{
    char s[8];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

// A page of a carousel: the first on show, the rest waiting on the left (paging forward brings them in
// from there).
Obj page(const std::string& name, bool first, float restY, float asideScale = 1)
{
    Obj p(name);
    // Sliding, a page takes no tap: the tap meant the page coming in, not the one leaving.
    p.with("Rect", rect(first ? 0 : -kAside, first ? restY : kTruckPageY, 600, 480)).with("TapGuard");
    if (!first && asideScale != 1)
        p.scaled(asideScale);
    return p;
}

Obj truckPage(const Truck& t, int count)
{
    Obj p = page("Truck" + std::to_string(t.index), t.index == 1, kTruckPageY);
    // The truck's number is the button's name: choosing it writes "TruckNumber".
    Obj b = button(std::to_string(t.index), t.thumbnail, 0, 30, 460, 340, {to("SelectTruck1")});
    Obj lock = picture("TruckLock", "icon_lock", 170, 110, 90, 120);
    b.add(lock);
    p.add(b);
    p.add(label("Name", t.name, 0, -175, 560, 70, 52, kCream));
    p.add(label("Count", std::to_string(t.index) + " / " + std::to_string(count), 0, -230, 300, 50, 32, kCream));
    return p;
}

// The lock over a level: tapping it buys the level; its first-child place marks the level as locked.
Obj levelLock(int price, const std::string& art)
{
    // The card's own picture darkened, so the overlay has the card's rounded shape.
    Obj lock("LevelLock");
    lock.with("Rect", rect(0, 0, 480, 368))
        .with("Image", {{"sprite", art}, {"color", "#2b2146c8"}})
        .with("Button", {{"onClick", Json::array({to("Unlock", price)})}});
    lock.add(picture("Padlock", "icon_lock", 0, 50, 120, 160));
    Obj tag("Price");
    tag.with("Rect", rect(0, -105, 280, 96)).with("Image", {{"sprite", "coin_plate"}, {"raycastTarget", false}});
    tag.add(picture("Coin", "coin", -90, 0, 70, 70));
    tag.add(label("Amount", std::to_string(price), 30, 0, 170, 80, 46, kInk));
    lock.add(tag);
    return lock;
}

Obj levelPage(int level, bool playable)
{
    Obj p = page("Page" + std::to_string(level), level == 1, kLevelPageY, kLevelAsideScale);
    const std::string art = "level_" + two((level - 1) % 16 + 1);
    if (!playable) {
        // No scene for this track yet: a greyed card and no button, so nothing can lead nowhere.
        Obj card("Card");
        card.with("Rect", rect(0, 0, 480, 368))
            .with("Image", {{"sprite", art}, {"color", "#6e6890"}, {"raycastTarget", false}});
        p.add(card);
        p.add(label("ComingSoon", "Coming soon!", 0, 0, 480, 100, 64, kCream));
        p.add(label("Name", "Track " + std::to_string(level), 0, -225, 480, 70, 48, kCream));
        return p;
    }
    // The level's number is the button's name; child 0 is its lock overlay.
    Obj b = button(std::to_string(level), art, 0, 0, 480, 368, {to("gotoLevel1")});
    const int price = levelPrice(level);
    Obj lock = levelLock(price, art);
    if (price == 0)
        lock.inactive(); // open from the start: the overlay is kept so the structure stays the same
    b.add(lock);
    p.add(b);
    p.add(label("Name", "Track " + std::to_string(level), 0, -225, 480, 70, 48, kCream));
    return p;
}

// Home, more apps and the balance along the top, below the advert banner strip while it shows.
Obj topBar(Obj& c)
{
    c.add(button("Home", "btn_home", 110, -90, 148, 148, {to("Home")}, Anchor::TopLeft).with("BannerSpace"));
    c.add(button("MoreApps", "btn_more_games", 280, -90, 148, 148, {to("MoreApps")}, Anchor::TopLeft)
              .with("BannerSpace"));
    Obj plate("CoinPlate");
    plate.with("Rect", rect(-210, -85, 340, 110, Anchor::TopRight))
        .with("Image", {{"sprite", "coin_plate"}, {"raycastTarget", false}})
        .with("BannerSpace");
    plate.add(picture("Coin", "coin", -120, 0, 90, 90));
    plate.add(label("Value", "0", 35, 0, 220, 90, 50, kInk));
    return plate;
}

} // namespace

int levelPrice(int level) { return level <= kFreeLevels ? 0 : 500 + 250 * (level - kFreeLevels - 1); }

std::vector<Obj> selectionScene(const SelectionContent& content)
{
    if (content.trucks.size() != 20 || content.playable.size() != 25)
        throw std::logic_error("the selection screen has 20 truck pages and 25 level pages, not " +
                               std::to_string(content.trucks.size()) + " and " +
                               std::to_string(content.playable.size()));

    Obj c = canvas();
    c.add(background("bg_selection"));
    Obj plate = topBar(c);

    Json truckList = Json::array(), carLocks = Json::array(), levelList = Json::array(), locks = Json::array();

    Obj trucks("TruckSelection");
    // Just opened (at the start, or back from the tracks), the panel takes no tap for a moment.
    trucks.with("Rect", rect(0, 0, 1280, 720)).with("TapGuard");
    trucks.add(label("Title", "Pick your truck!", 0, 215, 560, 90, 64, kInk));
    Obj truckPages("Trucks");
    truckPages.with("Rect", rect(0, 120, 600, 480));
    for (const Truck& t : content.trucks) {
        truckPages.add(truckPage(t, static_cast<int>(content.trucks.size())));
        const std::string path = "Canvas/TruckSelection/Trucks/Truck" + std::to_string(t.index);
        truckList.push_back(path);
        carLocks.push_back(path + "/" + std::to_string(t.index) + "/TruckLock");
    }
    trucks.add(truckPages);
    // Paging forward brings the next page in from the left, so the left arrow pages forward.
    trucks.add(button("Left", "arrow_left", -500, -30, 130, 150, {to("Left")}));
    trucks.add(button("Right", "arrow_right", 500, -30, 130, 150, {to("Right")}));
    Obj again = label("SelectAgain", "Pick a truck again!", 0, -300, 600, 60, 36, kCream);
    again.inactive();
    trucks.add(again);
    c.add(trucks);

    Obj tracks("TrackSelection");
    tracks.with("Rect", rect(0, 0, 1280, 720)).with("TapGuard").inactive();
    tracks.add(label("Title", "Pick a track!", 0, 215, 560, 90, 64, kInk));
    Obj levelPages("Levels");
    levelPages.with("Rect", rect(0, 80, 600, 480));
    for (int level = 1; level <= static_cast<int>(content.playable.size()); ++level) {
        const bool playable = content.playable[static_cast<std::size_t>(level - 1)];
        levelPages.add(levelPage(level, playable));
        const std::string path = "Canvas/TrackSelection/Levels/Page" + std::to_string(level);
        levelList.push_back(path);
        if (playable && levelPrice(level) > 0)
            locks.push_back(path + "/" + std::to_string(level) + "/LevelLock");
    }
    tracks.add(levelPages);
    tracks.add(button("Left2", "arrow_left", -500, 0, 130, 150, {to("Left2")}));
    tracks.add(button("Right2", "arrow_right", 500, 0, 130, 150, {to("Right2")}));
    tracks.add(button("Back", "btn_back", 120, 110, 172, 172, {to("CarSelection")}, Anchor::BottomLeft));
    c.add(tracks);

    c.add(plate); // above both panels

    // The pop-up dims the whole screen while it shows, so nothing under it takes a tap.
    Obj noCoins("EnoughCoins");
    noCoins.inactive()
        .with("Rect",
              {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"anchoredPosition", {0, 0}}, {"sizeDelta", {0, 0}}})
        .with("Image", {{"color", "#2b214699"}});
    Obj poor = picture("Panel", "panel_no_coins", 0, 0, 760, 600);
    Obj heading("Title");
    heading.with("Rect", rect(0, 242, 500, 92)).with("Text", scenekit::lettering("NEED COINS", 76));
    poor.add(std::move(heading));
    noCoins.add(std::move(poor.with("BannerSpace")));
    noCoins.add(label("Message", "Not enough coins yet! Win races to collect more.", 0, -100, 560, 200, 46, kInk)
                    .with("BannerSpace"));
    c.add(noCoins);

    Obj controller("Controller");
    controller.with("SelectionController", {{"trackObj1", "Canvas/TrackSelection/Levels"},
                                            {"trackSelection", "Canvas/TrackSelection"},
                                            {"truckObj1", "Canvas/TruckSelection/Trucks"},
                                            {"truckSelection", "Canvas/TruckSelection"},
                                            {"TotalCoins", "Canvas/CoinPlate/Value"},
                                            {"locks", locks},
                                            {"carLocks", carLocks},
                                            {"selectAgain", "Canvas/TruckSelection/SelectAgain"},
                                            {"TruckList", truckList},
                                            {"LevelList", levelList},
                                            {"clickSound", "Click"},
                                            {"EnoughCoins", "Canvas/EnoughCoins"},
                                            {"unlockSound", "UnlockSound"}});
    return {adverts(),
            camera(),
            c,
            controller,
            music("menu_music"),
            sound("Click", "click"),
            sound("UnlockSound", "unlock")};
}

} // namespace flowgen
