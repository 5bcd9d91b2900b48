// Asking for the next scene's art ahead: its sprites are made on the workers and handed to the scene load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/assets.h"
#include "platform/render/internal.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kSkySvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                                R"(<circle cx="10" cy="10" r="8" fill="#e33"/></svg>)";

struct Prefetch : ::testing::Test {
    fs::path root;
    std::string previousRoot;
    void SetUp() override
    {
        // Per process: ctest runs this file's cases side by side (the random seed is 0 without --gtest_shuffle).
        root = fs::temp_directory_path() / ("ty_prefetch_" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        fs::create_directories(root / "sprites");
        previousRoot = core::assetRoot();
        core::setAssetRoot(root.string());
        render::setRasterCacheFolder("");
        render::sprites().setFolder((root / "sprites").string());
        for (const char* name : {"sky", "truck", "coin", "unused"})
            std::ofstream(root / "sprites" / (std::string(name) + ".svg")) << kSkySvg;
        // The scene names two sprites and a template; the template names the third.
        std::ofstream(root / "scenes" / "Next.json")
            << R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sky"}]},)"
            << R"( {"template": "Coin"}, {"name": "truck", "components": [{"type": "SpriteRenderer", "sprite": "truck"}]}]})";
        std::ofstream(root / "templates" / "Coin.json")
            << R"({"name": "Coin", "components": [{"type": "SpriteRenderer", "sprite": "coin"}]})";
    }
    void TearDown() override
    {
        render::waitForRasterJobs();
        render::sprites().setFolder("");
        core::setAssetRoot(previousRoot);
        fs::remove_all(root);
    }
};

TEST_F(Prefetch, TheNamedScenesSpritesAreMadeBeforeItLoads)
{
    const unsigned before = render::svgRasterisations();
    render::sprites().prefetch("Next");
    render::waitForRasterJobs();
    EXPECT_EQ(render::svgRasterisations(), before + 3); // sky, truck and the template's coin; not "unused"

    // The scene's load takes them: drawing rasterises nothing more.
    for (const char* name : {"sky", "truck", "coin"}) {
        render::SpriteRef sprite = render::sprites().get(name);
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_NE(sprite->textureFor(static_cast<float>(sprite->pixelWidth())), nullptr) << name;
    }
    EXPECT_EQ(render::svgRasterisations(), before + 3);
    render::sprites().sceneChanged();
}

TEST_F(Prefetch, ASceneChangeDropsWhatWasNotTakenAndBadNamesAskNothing)
{
    render::sprites().prefetch("../Next");
    render::sprites().prefetch("NoSuchScene");
    render::waitForRasterJobs();
    const unsigned before = render::svgRasterisations();
    render::sprites().prefetch("Next");
    render::waitForRasterJobs();
    render::sprites().sceneChanged(); // another scene loaded: the prefetched sprites are let go
    EXPECT_EQ(render::svgRasterisations(), before + 3);
    render::SpriteRef sky = render::sprites().get("sky");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->textureFor(static_cast<float>(sky->pixelWidth())), nullptr);
    EXPECT_EQ(render::svgRasterisations(), before + 4); // made again: nothing was kept for it
    render::sprites().sceneChanged();
}

// What the scene hides at its start (a closed panel and what is under it) is not made ahead: shown
// later, it is made then.
TEST_F(Prefetch, AHiddenObjectsSpritesAreNotMadeAhead)
{
    std::ofstream(root / "scenes" / "Paused.json")
        << R"({"objects": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sky"}]},)"
        << R"( {"name": "Panel", "active": false, "components": [{"type": "Image", "sprite": "unused"}],)"
        << R"(  "children": [{"name": "Badge", "components": [{"type": "Image", "sprite": "truck"}]}]}]})";
    const unsigned before = render::svgRasterisations();
    render::sprites().prefetch("Paused");
    render::waitForRasterJobs();
    EXPECT_EQ(render::svgRasterisations(), before + 1) << "only the sky is shown at the start";
    for (const char* name : {"unused", "truck"}) {
        render::SpriteRef sprite = render::sprites().get(name);
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_NE(sprite->textureFor(static_cast<float>(sprite->pixelWidth())), nullptr) << name;
    }
    EXPECT_EQ(render::svgRasterisations(), before + 3);
    render::sprites().sceneChanged();
}
} // namespace

// A first start's first frame is drawn from a quarter-size stand-in, so the window shows before the
// splash's art is rasterised in full; the full raster follows from a worker, and the stand-in goes.
// Needs a process that has drawn no frame yet (ctest runs every test in its own).
TEST_F(Prefetch, AFirstStartsFirstFrameDrawsAStandInUntilTheFullRasterIsMade)
{
    if (render::detail::drawFrame() != 1)
        GTEST_SKIP() << "a frame was drawn before in this process";
    const fs::path cache = root / "cache";
    render::setRasterCacheFolder(cache.string());
    const render::SpriteRef sky = render::sprites().get("sky");
    ASSERT_TRUE(sky);
    const render::TextureRef first = sky->textureFor(40);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 10) << "a quarter of the 40 pixels asked for";
    render::waitForRasterJobs();
    render::detail::nextDrawFrame(); // the next frame
    EXPECT_EQ(sky->textureFor(40)->width(), 40);
    const std::size_t both = render::sprites().rasterBytes();
    render::sprites().releaseUnused();
    EXPECT_EQ(render::sprites().rasterBytes(), both - first->bytes()) << "the stand-in is dropped";
    EXPECT_EQ(render::detail::standIns().load(), 0);
    EXPECT_EQ(sky->textureFor(40)->width(), 40);
    // Only the full raster went to the cache: the next start reads it and needs no stand-in.
    EXPECT_TRUE(render::cachedRasterExists(render::RasterKey::of(kSkySvg), 40, 20));
    render::setRasterCacheFolder("");
}

// With the full raster in the cache (a second start), the first frame reads it: no stand-in.
TEST_F(Prefetch, ASecondStartsFirstFrameReadsTheFullRasterFromTheCache)
{
    if (render::detail::drawFrame() != 1)
        GTEST_SKIP() << "a frame was drawn before in this process";
    render::setRasterCacheFolder((root / "cache").string());
    const render::SpriteRef truck = render::sprites().get("truck");
    ASSERT_TRUE(truck);
    truck->warmCache(40); // what the first start left
    EXPECT_EQ(truck->textureFor(40)->width(), 40);
    EXPECT_EQ(render::detail::standIns().load(), 0);
    render::setRasterCacheFolder("");
}
