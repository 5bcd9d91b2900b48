// The big advert panel against the loopback feed server: the cached picture first, the fresh one after
// download, the cache and its keys, and every hostile answer ending as a logged error with the picture
// kept.
#include <chrono>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/view.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/bundled_feed.h"
#include "services/ads/feed_keys.h"
#include "services/ads/feed_test_support.h"
#include "services/ads/picture_cache.h"

namespace services::testing {
namespace {

// Non-owning pointers to objects of the test world, filled by makePanel. A test that calls
// resetWorld builds a new set afterwards and leaves the old one alone.
struct GaragePanel {
    core::Object* panel = nullptr;
    ui::Image* picture = nullptr;
    core::Object* badge = nullptr;
    AdsXMLLoader* loader = nullptr;
    AdPanelControl* control = nullptr;
};

// Builds panels by hand and looks at them through three things: the name of the sprite on screen,
// the saved preferences and the log.
struct BigAdPanelTest : FeedTest {
    // The garage's panel, as the garage scene has it: frame image, picture, badge (child 1); inactive
    // until shown, as a scene would have it.
    GaragePanel makePanel(const std::string& name = std::string(keys::kPanelGarage))
    {
        GaragePanel g;
        // The batch covers the wiring as well as the final setActive(false), so references such as
        // adPanelCtrl and tempImage are in place before a test switches the panel on.
        engine.world().beginBatch();
        g.panel = &make(name);
        g.panel->addComponent<ui::Image>();
        g.picture = &image("GameBG", g.panel);
        // Creation order decides the child index: GameBG comes first and the badge second. A new
        // child of the panel has to be made after these two, or the badge is no longer child 1.
        g.badge = &make("Badge", g.panel);
        g.badge->setActive(false);
        g.picture->object().setActive(false);
        g.control = g.panel->addComponent<AdPanelControl>();
        g.control->gameImg = g.picture;
        g.loader = g.panel->addComponent<AdsXMLLoader>();
        g.loader->adPanelCtrl = g.control;
        g.loader->BigAdImage = g.picture;
        g.panel->addComponent<smartBannerScript>()->tempImage = g.picture;
        g.panel->setActive(false);
        engine.world().endBatch();
        return g;
    }

    // The sprite's name tells where the picture came from: a relative file name for a bundled one,
    // the full URL for a downloaded one, the preference key for a cached one. The tests compare
    // these names instead of pixels.
    std::string shown(const GaragePanel& g) const
    {
        return g.picture->sprite ? g.picture->sprite->name() : std::string("(none)");
    }

    // A cached garage picture and link from an earlier run.
    void cacheEarlierPicture()
    {
        // Builds the cache entry with the cache's own functions, so text and flag have the form
        // the panel expects. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        auto sprite = bundledPicture("pictures/big_race.webp");
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(storeCachedPicture(keys::kBigLoadedImage5, keys::kFirst5, cacheTextOf(*sprite)));
        // The link is saved separately, because storeCachedPicture is given only the picture and
        // flag keys. Its app differs from those in the feeds, so a link replaced by mistake is
        // noticed.
        prefs::store().setString(keys::kLinkAd3, "market://details?id=com.example.earlier");
    }
};

TEST_F(BigAdPanelTest, FirstRunShowsTheBundledAdvertThenTheFreshOneAndCachesIt)
{
    // The second address is the one the garage panel reads. The first answers 404, so nothing from
    // it can reach the panel.
    useFeeds("/status/404", "/files/big_pb.xml");
    GaragePanel g = makePanel();
    g.panel->setActive(true);
    step();
    EXPECT_EQ(shown(g), "pictures/big_garage.webp") << "the advert that ships with the game";
    EXPECT_EQ(g.control->shownLink(), "market://details?id=com.example.truckwash");
    // Showing the bundled advert must leave the flag at 0, since only a downloaded picture is
    // cached. It becomes 1 further down, once the download has finished.
    EXPECT_EQ(prefs::store().getInt(keys::kFirst5), 0);

    ASSERT_TRUE(runUntil([&] { return g.loader->finished(); }));
    EXPECT_EQ(shown(g), server.url("/files/big_fresh.jpg"));
    EXPECT_TRUE(g.badge->activeSelf());
    // The link is the entity-decoded text, stored with the picture it belongs to.
    EXPECT_EQ(g.control->shownLink(), "market://details?id=com.example.fresh&from=garage");
    EXPECT_EQ(prefs::store().getString(keys::kLinkAd3), "market://details?id=com.example.fresh&from=garage");
    EXPECT_EQ(prefs::store().getInt(keys::kFirst5), 1);
    EXPECT_FALSE(prefs::store().getString(keys::kBigLoadedImage5).empty());
    // Only the first entry's picture is fetched; nothing of the other panels' keys is touched.
    EXPECT_EQ(server.requestsFor("/files/big_other.png"), 0);
    EXPECT_EQ(prefs::store().getInt(keys::kFirst2Z), 0);
    EXPECT_EQ(prefs::store().getString(keys::kLinkAd7), "");
    EXPECT_FALSE(logged("Error"));

    // The next run shows the cached picture at once, before any download, with its own link.
    resetWorld();
    // The feed now crawls, so whatever is on screen after a single step cannot have been
    // downloaded. The preferences survive resetWorld, which is what makes this a second run.
    useFeeds("/status/404", "/files/big_pb.xml?fault=crawl");
    GaragePanel again = makePanel();
    again.panel->setActive(true);
    step();
    EXPECT_EQ(shown(again), std::string(keys::kBigLoadedImage5));
    // The name alone would not prove that the saved text turned back into a picture; the width
    // shows that it was decoded.
    EXPECT_EQ(again.picture->sprite->pixelWidth(), 640);
    EXPECT_EQ(again.control->shownLink(), "market://details?id=com.example.fresh&from=garage");
}

TEST_F(BigAdPanelTest, InstallButtonOpensTheShownLinkOnlyThroughTheGate)
{
    useFeeds("/status/404", "/files/big_pb.xml");
    GaragePanel g = makePanel();
    g.panel->setActive(true);
    ASSERT_TRUE(runUntil([&] { return g.loader->finished(); }));
    g.control->ShowAdGame();
    EXPECT_TRUE(device::openedUrls().empty()) << "nothing opens before the gate is answered";
    passGate();
    ASSERT_EQ(device::openedUrls().size(), 1u);
    EXPECT_EQ(device::openedUrls()[0], "market://details?id=com.example.fresh&from=garage");
}

TEST_F(BigAdPanelTest, DamagedCacheClearsItsFlagAndShowsTheBundledAdvert)
{
    prefs::store().setString(keys::kBigLoadedImage5, "bm90IGEgcGljdHVyZQ=="); // valid Base64, not a picture
    // With the flag at 1 the panel takes the saved text for valid and has to find the damage by
    // itself. It then resets the flag to 0, so the next run does not try the same text again.
    prefs::store().setInt(keys::kFirst5, 1);
    GaragePanel g = makePanel();
    g.panel->setActive(true);
    step();
    EXPECT_EQ(prefs::store().getInt(keys::kFirst5), 0);
    EXPECT_TRUE(logged("damaged"));
    EXPECT_EQ(shown(g), "pictures/big_garage.webp");
}

TEST_F(BigAdPanelTest, UnknownPanelNameIsLoggedAndDownloadsNothing)
{
    // Every big advert address serves a good feed here, so zero requests can only mean that the
    // name was refused, not that an address was lacking.
    useFeeds("/status/404", "/files/big_pb.xml", "/files/big_pb.xml", "/files/big_pb.xml");
    GaragePanel g = makePanel("AdPanelSomething");
    g.panel->setActive(true);
    step(30);
    EXPECT_TRUE(logged("\"AdPanelSomething\" is not a big advert panel name"));
    EXPECT_EQ(server.requestsReceived(), 0);
    // Even the bundled advert is absent: without a row in the panel table there is no feed or
    // layout to choose it by.
    EXPECT_EQ(shown(g), "(none)");
}

TEST_F(BigAdPanelTest, PictureFirstPanelCachesUnderTheSmallPictureKeys)
{
    // Only the fourth address answers with a feed. A panel that read another row's address would
    // get 404 and never finish.
    useFeeds("/status/404", "/status/404", "/status/404", "/files/big_new.xml");
    GaragePanel g = makePanel(std::string(keys::kPanelNew));
    g.panel->setActive(true);
    ASSERT_TRUE(runUntil([&] { return g.loader->finished(); }));
    EXPECT_EQ(shown(g), server.url("/files/big_other.png"));
    // This panel shares the flag of the small picture but has a link key of its own, so both are
    // checked to catch a mix-up of table rows.
    EXPECT_EQ(prefs::store().getInt(keys::kFirst), 1);
    EXPECT_EQ(prefs::store().getString(keys::kLinkAd7), "market://details?id=com.example.other");
    EXPECT_FALSE(g.badge->activeSelf()) << "only the garage panel shows the badge";
}

TEST_F(BigAdPanelTest, EachRetryStartsAFreshEntryListAndWaitsThreeGameSeconds)
{
    // This feed parses and yields two entries, but its picture cannot be decoded. Each try
    // therefore fills the list and then fails, which is what shows whether a retry clears it:
    // appending would give 4 entries, not 2.
    useFeeds("/status/404", "/files/big_pb_bad_picture.xml");
    GaragePanel g = makePanel();
    g.panel->setActive(true);
    ASSERT_TRUE(runUntil([&] { return count("Error") >= 1; }));
    EXPECT_EQ(g.loader->attempts(), 1);
    EXPECT_EQ(g.loader->moreGames.size(), 2u);
    core::time().timeScale = 0; // a paused game pauses the retry
    // At 60 frames a second 240 steps would be 4 seconds, longer than the 3 second wait, so a
    // retry that ignored the time scale would show up here.
    step(240);
    EXPECT_EQ(g.loader->attempts(), 1);
    // The clock has to run again before the next wait, because the retry counts game time and
    // would not come due while the scale is 0.
    core::time().timeScale = 1;
    ASSERT_TRUE(runUntil([&] { return count("Error") >= 2; }));
    EXPECT_EQ(g.loader->attempts(), 2);
    EXPECT_EQ(g.loader->moreGames.size(), 2u) << "a retry does not append to the earlier entries";
    EXPECT_EQ(shown(g), "pictures/big_garage.webp");
}

TEST_F(BigAdPanelTest, HostileAnswersEndAsLoggedErrorsAndThePanelKeepsItsPicture)
{
    // The target of the redirect case, which also counts what reaches it. It has to exist before
    // the table, since its port is part of one address.
    net::testing::TestHttpServer other(TY_SOURCE_DIR "/tests/fixtures/feed");
    struct Case {
        const char* what;
        std::string feed;
        // An empty reason accepts any error line, because searching for an empty string succeeds
        // at position 0.
        const char* reason; // part of the logged error
    };
    const Case cases[] = {
        {"slow, one byte a second", "/files/big_pb.xml?fault=crawl", ""},
        {"endless body", "/files/big_pb.xml?fault=endless", "larger than"},
        {"picture claiming 2 GB", "/files/big_pb_2gb_picture.xml", ""},
        {"endless picture", "/files/big_pb_endless_picture.xml", "larger than"},
        {"redirect to file://", "/redirect/file", ""},
        {"redirect to another port", "/redirect/port/" + std::to_string(other.port()) + "/big_pb.xml", ""},
        {"invalid XML", "/files/invalid.xml", "not XML"},
        {"entity bomb", "/files/entity_bomb.xml", "DOCTYPE"},
        {"JPEG claiming 60000 x 60000", "/files/big_pb_huge_picture.xml", "60000 x 60000"},
        {"non-XML 200", "/files/not_xml.txt", "not XML"},
        {"200 that is not a picture", "/files/big_pb_bad_picture.xml", "not a PNG, JPEG or WebP"},
        {"feed without entries", "/files/empty.xml", "no entry"},
    };
    // Bind by reference: the row number is worked out from the address of c, so the third case is
    // recorded as slowest_frame_ms_2. A copy would not lie inside the array.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        // Without this the error of the previous case would end the wait at once and the new
        // answer would go untested.
        logLines.clear();
        // Saved again for each case, so a case that wrongly overwrote the cache cannot spoil the
        // next one.
        cacheEarlierPicture();
        useFeeds("/status/404", c.feed);
        GaragePanel g = makePanel();
        g.panel->setActive(true);
        step();
        ASSERT_EQ(shown(g), std::string(keys::kBigLoadedImage5));
        double slowest = 0;
        // The predicate steps the world itself so that it can time one frame at a time. The
        // longest is only recorded as a test property; no limit is checked.
        const bool ended = runUntil(
            [&] {
                const auto before = std::chrono::steady_clock::now();
                step();
                slowest =
                    std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
                return logged("Error");
            },
            15);
        ASSERT_TRUE(ended) << "no error logged";
        bool reasonLogged = false;
        // The reason has to stand in the same line as the word Error; the two in separate lines do
        // not count.
        for (const auto& l : logLines)
            reasonLogged =
                reasonLogged || (l.find("Error") != std::string::npos && l.find(c.reason) != std::string::npos);
        EXPECT_TRUE(reasonLogged) << "expected the error to say: " << c.reason;
        EXPECT_FALSE(g.loader->finished());
        // Picture, flag, saved link and shown link must all stay as they were. If the link changed
        // alone, the install button would open a different app from the one in the picture.
        EXPECT_EQ(shown(g), std::string(keys::kBigLoadedImage5));
        EXPECT_EQ(prefs::store().getInt(keys::kFirst5), 1);
        EXPECT_EQ(prefs::store().getString(keys::kLinkAd3), "market://details?id=com.example.earlier");
        EXPECT_EQ(g.control->shownLink(), "market://details?id=com.example.earlier");
        EXPECT_EQ(other.requestsFor("/files/big_pb.xml"), 0) << "a redirect to another port is not followed";
        ::testing::Test::RecordProperty(std::string("slowest_frame_ms_") + std::to_string(&c - cases),
                                        std::to_string(slowest * 1000));
    }
}

// The back key while the garage's panel is up closes it as its close button would, and is taken, so the
// screen does not also read it (the exit dialog opened a second advert over this one). Left alone: a panel
// with something over its close button (the parental gate), or with none (the exit dialog's own advert).
TEST_F(BigAdPanelTest, TheBackKeyClosesTheShownPanelAsItsCloseButtonWould)
{
    // A fixed screen size makes positions and raycasts independent of the machine. The canvas is
    // refreshed after the override so that it takes up the new size.
    ui::detail::ScreenView view;
    view.widthPixels = 1280;
    view.heightPixels = 720;
    ui::detail::overrideScreenView(&view);
    canvas->getComponent<ui::Canvas>()->refresh();
    auto sized = [](core::Object& o, core::Vec2 at, core::Vec2 size) {
        ui::Rect* r = o.addComponent<ui::Rect>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        r->layout();
    };
    struct Case {
        const char* what;
        bool closeButton, gateOver, closes;
    } cases[] = {
        {"a close button within reach", true, false, true},
        {"the gate over the close button", true, true, false},
        {"no close button", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        GaragePanel g = makePanel();
        sized(*g.panel, {0, 0}, {1280, 720});
        core::Object& card = make("Card", g.panel);
        sized(card, {0, 0}, {1000, 600});
        card.addComponent<ui::Image>();
        g.control->adBG = &card;
        if (c.closeButton) {
            core::Object& close = make("Close", &card);
            sized(close, {470, 270}, {130, 130});
            close.addComponent<ui::Image>();
            // The back key works by clicking this button, so the panel closes only through this
            // listener. Without it the key would be taken and the panel would stay open.
            close.addComponent<ui::Button>()->onClick.list.push_back({g.panel, "CloseAndLoadScene", {}});
        }
        // Made outside the panel and covering the whole screen, so the raycast at the close
        // button's centre hits this image and closeOnBack refuses.
        if (c.gateOver) {
            core::Object& gate = make("Gate");
            sized(gate, {0, 0}, {1280, 720});
            gate.addComponent<ui::Image>();
        }
        g.panel->setActive(true);
        // One step lets the panel be counted as a cover. Until then closeOnBack returns early,
        // whatever the key does.
        step();
        ASSERT_TRUE(g.control->object().activeInHierarchy());
        ASSERT_TRUE(covered());
        input::injectKey(input::Key::Escape, true);
        step();
        EXPECT_EQ(g.panel->activeSelf(), !c.closes);
        EXPECT_EQ(covered(), !c.closes);
        EXPECT_EQ(input::keyDown(input::Key::Escape), !c.closes) << "the key is taken only when it closes";
        // Released before the next case, so that its injection is a new press and not a key still
        // held.
        input::injectKey(input::Key::Escape, false);
        step();
    }
    resetWorld();
    // The override was given the address of a local variable, so it is cleared before the test
    // returns.
    ui::detail::overrideScreenView(nullptr);
}

} // namespace
} // namespace services::testing
