// The more-games panel: bundled tiles at once, fresh tiles as their pictures arrive (picture and link of
// one app together), pictures only for shown tiles, and links opened only through the gate.
#include "services/ads/feed_test_support.h"
#include "services/ads/more_games.h"

namespace services::testing {
namespace {

// Puts a loader and a panel of four tiles on one object. Tests call useFeeds before makePanel,
// because XMLLoader::start reads the feed address from the settings.
struct MoreGamesTest : FeedTest {
    static constexpr int kTiles = 4;
    XMLLoader* loader = nullptr;
    MoreGameControl* control = nullptr;
    std::vector<core::Object*> loading;

    void makePanel()
    {
        // XMLLoader::start counts the tiles through moregameCtrl, so the references and tiles must
        // be in place before it runs; hence the whole panel is built in one batch.
        engine.world().beginBatch();
        core::Object& panel = make("MorePanel");
        control = panel.addComponent<MoreGameControl>();
        loader = panel.addComponent<XMLLoader>();
        loader->moregameCtrl = control;
        control->xmlldr = loader;
        for (int i = 0; i < kTiles; ++i) {
            control->smallImgs.push_back(&image("Tile" + std::to_string(i), &panel));
            loading.push_back(&make("Loading" + std::to_string(i), &panel));
            control->loadObjs.push_back(loading.back());
        }
        engine.world().endBatch();
    }

    // The sprite's name tells where a picture came from: bundled ones begin with "pictures/",
    // downloaded ones with their URL.
    std::string tile(int i) const
    {
        auto& s = control->smallImgs[static_cast<std::size_t>(i)]->sprite;
        return s ? s->name() : "(none)";
    }
};

TEST_F(MoreGamesTest, OfflineShowsTheBundledTiles)
{
    useFeeds("/status/503", "/status/404");
    makePanel();
    step();
    // Checked after a single frame, before waiting for any answer from the server.
    for (int i = 0; i < kTiles; ++i) {
        EXPECT_EQ(tile(i).rfind("pictures/", 0), 0u) << tile(i);
        EXPECT_FALSE(loading[static_cast<std::size_t>(i)]->activeSelf());
    }
    // Waiting for the logged failure makes the next check meaningful: the tile is looked at after
    // the feed has failed, not while it is still pending.
    ASSERT_TRUE(runUntil([&] { return logged("Error"); }));
    EXPECT_EQ(tile(0), "pictures/bus_driver.webp") << "the bundled tiles stay";
    control->ShowMoreGame(1);
    passGate();
    ASSERT_EQ(device::openedUrls().size(), 1u);
    EXPECT_EQ(device::openedUrls()[0], "market://details?id=com.example.icecreamvan");
}

TEST_F(MoreGamesTest, FreshTilesReplaceTheBundledOnesWithTheirOwnLinks)
{
    useFeeds("/files/more_games.xml", "/status/404");
    makePanel();
    step();
    // Tiles change one at a time, so the wait ends when the last of the four has its downloaded
    // picture.
    ASSERT_TRUE(runUntil([&] {
        for (int i = 0; i < kTiles; ++i)
            if (tile(i).rfind("http", 0) != 0)
                return false;
        return true;
    }));
    EXPECT_EQ(tile(0), server.url("/files/tile_a.png"));
    EXPECT_EQ(tile(1), server.url("/files/tile_b.jpg")) << "JPEG tiles too";
    EXPECT_EQ(tile(2), server.url("/files/tile_c.png")) << "the entry without a link is skipped";
    EXPECT_EQ(server.requestsFor("/files/tile_e.png"), 0) << "no picture for an app past the tiles";
    EXPECT_EQ(loader->moreGames1[2].link, "market://details?id=com.example.gamma") << "trimmed";

    control->ShowMoreGame(0);
    // The tap alone opens nothing; the link goes out after the gate has been answered.
    EXPECT_TRUE(device::openedUrls().empty());
    passGate();
    ASSERT_EQ(device::openedUrls().size(), 1u);
    EXPECT_EQ(device::openedUrls()[0], "market://details?id=com.example.alpha&ref=feed");

    // -1 is below the range, 4 is the first index past the last tile (3), and 99 is far past it.
    // The count of opened links must stay at the 1 from the tap above.
    for (int n : {-1, kTiles, 99})
        control->ShowMoreGame(n);
    EXPECT_FALSE(ParentalGate::instance && ParentalGate::instance->isOpen()) << "an index past the tiles is ignored";
    EXPECT_EQ(device::openedUrls().size(), 1u);
}

TEST_F(MoreGamesTest, ATileWhosePictureFailsKeepsItsBundledAppAndLink)
{
    // The second app's picture is a JPEG claiming 60000 x 60000 pixels.
    useFeeds("/files/more_games_bad_tile.xml", "/status/404");
    makePanel();
    step();
    // Tile 1 is expected not to change, so there is nothing on it to wait for; the logged error
    // stands in for it.
    ASSERT_TRUE(runUntil([&] {
        return tile(0).rfind("http", 0) == 0 && tile(2).rfind("http", 0) == 0 && tile(3).rfind("http", 0) == 0 &&
               logged("Error");
    }));
    EXPECT_EQ(tile(1), "pictures/ice_cream_van.webp");
    EXPECT_EQ(loader->moreGames1[1].link, "market://details?id=com.example.icecreamvan");
    // A record's img equals the sprite's name for both kinds of picture, so one comparison covers
    // the bundled tile 1 and the three fresh ones.
    for (int i = 0; i < kTiles; ++i)
        EXPECT_EQ(loader->moreGames1[static_cast<std::size_t>(i)].img, tile(i))
            << "tile " << i << ": picture and app agree";
}

} // namespace
} // namespace services::testing
