// Asking for the next scene's art ahead: its sprites are made on the workers and handed to the scene load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/assets.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"

namespace {
namespace fs = std::filesystem;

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
            std::ofstream(root / "sprites" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                << R"(<circle cx="10" cy="10" r="8" fill="#e33"/></svg>)";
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
} // namespace
