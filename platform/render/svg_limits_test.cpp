// Hostile SVGs: sizes past what a raster may be, shapes that would keep the rasteriser busy for minutes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/stop.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"
#include "platform/render/svg_work.h"

namespace {
struct SvgLimits : ::testing::Test {
    std::filesystem::path folder;
    std::vector<std::string> lines;
    core::LogSink previous;
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("ty_svg_limits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        render::sprites().setFolder(folder.string());
        previous = core::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override
    {
        core::setLogSink(previous);
        render::setSvgTimeLimit(10);
        render::setSvgWorkBudget(0);
        render::sprites().clear();
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / (name + ".svg")) << text;
    }
    bool logged(std::string_view part) const
    {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// Full-height strokes (or the outline of a filled zigzag) of `points` points in a 512 x 512 picture.
std::string zigzag(std::size_t points, bool stroked)
{
    std::string list;
    for (std::size_t i = 0; i < points; ++i)
        list += std::to_string((i * 37) % 512) + "," + (i % 2 ? "0 " : "512 ");
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">)") +
           (stroked ? R"(<polyline fill="none" stroke="black" stroke-width="3" points=")"
                    : R"(<polygon fill="black" points=")") +
           list + R"("/></svg>)";
}

std::string rectSvg(const std::string& size, const std::string& viewBox)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " viewBox=\"" + viewBox +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#3a8\"/></svg>";
}
} // namespace

// A declared 30000 x 10000 would be 1.2 G pixels: it is drawn from a capped raster at its world size.
// Whatever the SVG says of its size (none, a needle of 1:100000, a size under a PNG's name), no raster
// made is past the cap.
TEST_F(SvgLimits, OversizedSpritesKeepTheirWorldSizeFromACappedRaster)
{
    struct Case {
        const char* name;
        std::string svg;
        float worldWidth, worldHeight; // 0: no declared size; the raster's shape is checked instead
        float aspect;                  // width / height of an unsized one's raster
        bool thin = false;             // a hundredth of a pixel wide: its pixels are barely inked
    } cases[] = {
        {"wide", rectSvg(R"(width="30000" height="10000")", "0 0 30000 10000"), 300, 100, 0},
        {"tall", rectSvg(R"(width="500" height="20000px")", "0 0 500 20000"), 5, 200, 0},
        {"unsized", rectSvg(R"(width="100%" height="100%")", "0 0 30000 10000"), 0, 0, 3},
        {"needle", rectSvg(R"(width="100%" height="100%")", "0 0 1 100000"), 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        write(c.name, c.svg);
        render::SpriteRef s = render::sprites().get(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_LE(s->pixelWidth(), render::kMaxRasterSide) << c.name;
        EXPECT_LE(s->pixelHeight(), render::kMaxRasterSide) << c.name;
        EXPECT_EQ(s->rgba().size(), static_cast<std::size_t>(s->pixelWidth()) * s->pixelHeight() * 4) << c.name;
        if (!c.thin) {
            EXPECT_EQ(s->alphaAt(s->pixelWidth() / 2, s->pixelHeight() / 2), 255) << c.name;
        }
        if (c.worldWidth > 0) {
            EXPECT_NEAR(s->size().x, c.worldWidth, c.worldWidth * 0.01f) << c.name;
            EXPECT_NEAR(s->size().y, c.worldHeight, c.worldHeight * 0.01f) << c.name;
        } else {
            EXPECT_LE(std::max(s->pixelWidth(), s->pixelHeight()), render::kUnsizedSvgSide) << c.name;
            if (c.aspect > 0) {
                EXPECT_NEAR(static_cast<float>(s->pixelWidth()) / s->pixelHeight(), c.aspect, 0.05f) << c.name;
            }
        }
        // Drawn across a huge screen, the raster still stops at the cap.
        const render::TextureRef& big = s->textureFor(1e6f);
        ASSERT_NE(big, nullptr);
        EXPECT_LE(big->width(), render::kMaxRasterSide) << c.name;
        EXPECT_LE(big->height(), render::kMaxRasterSide) << c.name;
    }
    // Asked for directly, at the SVG's own size, past the cap, or by one side only, the raster is capped.
    const std::string wide = rectSvg(R"(width="30000" height="10000")", "0 0 30000 10000");
    const std::string needle = rectSvg("", "0 0 1 100000");
    for (auto [svg, w, h] : {std::tuple{&wide, 0, 0}, std::tuple{&wide, 30000, 10000}, std::tuple{&wide, 8192, 0},
                             std::tuple{&needle, 4096, 0}, std::tuple{&needle, 0, 0}}) {
        render::TextureRef t = render::rasteriseSvg(*svg, w, h);
        ASSERT_NE(t, nullptr) << w << "x" << h;
        EXPECT_LE(t->width(), render::kMaxRasterSide) << w << "x" << h;
        EXPECT_LE(t->height(), render::kMaxRasterSide) << w << "x" << h;
        if (svg == &wide) {
            EXPECT_EQ(t->rgba()[(static_cast<std::size_t>(t->height() / 2) * t->width() + t->width() / 2) * 4 + 3],
                      255);
        }
    }
    EXPECT_EQ(render::rasteriseSvg(wide, 8192, 0)->width(), render::kMaxRasterSide);
    EXPECT_TRUE(logged("is over the 4096 pixels a side a raster may have"));

    // An SVG under a PNG's name is not decoded as an SVG at the size it declares: it is no PNG.
    {
        std::ofstream(folder / "in_a_png.png") << wide;
    }
    EXPECT_EQ(render::sprites().get("in_a_png"), nullptr);
    EXPECT_TRUE(logged("in_a_png.png is damaged (it could not be decoded: not a "));
    EXPECT_LE(render::largestSvgRasterPixels(),
              static_cast<std::uint64_t>(render::kMaxRasterSide) * static_cast<std::uint64_t>(render::kMaxRasterSide));
}

// Thousands of full-height strokes: the rasteriser's work grows with (edges crossing a row)^2, about 20 s
// of a fast machine's processor for 8,000 at 512 x 512. That one is refused before the rasteriser is
// asked (drawn empty); a lighter one is drawn from fewer rows, within a fraction of a second of processor
// time. Both say so.
TEST_F(SvgLimits, DensePolylinesAreRefusedOrDrawnWithinTheWorkBudget)
{
    render::setSvgTimeLimit(120); // so that unbounded work would be measured, not given up
    write("zigzag", zigzag(8000, true));
    render::SpriteRef s = render::sprites().get("zigzag");
    ASSERT_NE(s, nullptr);
    unsigned before = render::svgRasterisations();
    EXPECT_EQ(s->alphaAt(256, 256), 0);
    EXPECT_EQ(render::svgRasterisations(), before);
    EXPECT_TRUE(logged("is too busy to rasterise; refused")) << (lines.empty() ? "" : lines.back());

    write("lighter", zigzag(3000, true));
    render::SpriteRef lighter = render::sprites().get("lighter");
    ASSERT_NE(lighter, nullptr);
    const auto& rgba = lighter->rgba();
    EXPECT_LT(render::lastSvgRasterCpuSeconds(), 1.0);
    EXPECT_TRUE(logged("edges a row is drawn at 512x512 from a ")) << (lines.empty() ? "" : lines.back());
    ASSERT_EQ(rgba.size(), 512u * 512u * 4u);
    std::size_t inked = 0; // stretched from the smaller raster, the strokes are still there
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        inked += rgba[i] > 0;
    EXPECT_GT(inked, rgba.size() / 4 / 10);

    // Too many points for a picture: refused before the rasteriser is asked.
    before = render::svgRasterisations();
    EXPECT_EQ(render::rasteriseSvg(zigzag(render::kMaxSvgPoints + 1, false), 64, 64), nullptr);
    EXPECT_EQ(render::svgRasterisations(), before);
    EXPECT_TRUE(logged("points a picture may have; refused"));
}

// Every shipped picture is drawn whole at the largest raster: the budget never thins our own art.
TEST(SvgWork, ShippedArtFitsTheBudgetAtTheLargestRaster)
{
    int checked = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(TY_SOURCE_DIR) + "/assets")) {
        if (e.path().extension() != ".svg")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const render::SvgWork work = render::measureSvgWork(text);
        EXPECT_GE(render::svgRowsWithinBudget(work), render::kMaxRasterSide) << e.path();
        EXPECT_LE(work.points, render::kMaxSvgPoints) << e.path();
        EXPECT_LE(work.elements, render::kMaxSvgElements) << e.path();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// The count is an upper bound from the text alone: numbers packed as path data allow, curves as their
// monotone pieces, strokes inherited from groups and styles, comments skipped.
TEST(SvgWork, CountsEdgesFromTheText)
{
    struct Case {
        const char* svg;
        std::size_t points;
        double crowding;
    } cases[] = {
        {R"(<svg><path d="M0,0 L10,10 L-5.5.5 Z"/></svg>)", 3, 1 * 4 * 4},                 // 2 lines, Z, closing
        {R"(<svg><path d="M0 0C1 2 3 4 5 6s1 1 2 2" fill="none"/></svg>)", 6, 0},          // no fill, no stroke
        {R"(<svg><path d="M0 0C1 2 3 4 5 6s1 1 2 2" stroke="red"/></svg>)", 6, 5 * 7 * 7}, // 1 + 3 + 3 edges
        {R"(<svg><g style="stroke: blue"><polyline points="1e2,0 5 5 -1-1" fill="none"/></g></svg>)", 3, 4 * 4 * 4},
        {R"(<svg><!-- <polygon points="0 0 9 9 9 0"/> --><circle r="4"/></svg>)", 4, 12 * 12},
        {R"(<svg stroke="black"><g stroke="none"><rect width="4" height="4"/></g></svg>)", 4, 4 * 4},
    };
    for (const Case& c : cases) {
        const render::SvgWork work = render::measureSvgWork(c.svg);
        EXPECT_EQ(work.points, c.points) << c.svg;
        EXPECT_DOUBLE_EQ(work.crowding, c.crowding) << c.svg;
    }
}

// The time limit stays for what the count cannot see: a rasterisation past it is given up and drawn empty.
TEST_F(SvgLimits, RasterisingThatTakesTooLongIsGivenUp)
{
    write("slow", zigzag(4000, false));
    render::setSvgTimeLimit(0.001);
    render::SpriteRef s = render::sprites().get("slow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->alphaAt(256, 256), 0); // drawn as nothing
    EXPECT_TRUE(logged("given up")) << (lines.empty() ? "" : lines.front());
    EXPECT_TRUE(logged("slow"));
}

// SIGTERM while the main thread waits for a rasterisation that would take minutes: the wait gives up and
// the program ends at once. The child is this test program again, as the game would be: the stop
// handlers installed, then SDL's events started, then the work.
TEST(SvgStop, AChildRasterisingAHostileSvgEndsPromptlyOnSigterm)
{
    if (std::getenv("TY_SVG_STOP_CHILD")) {
        core::installStopSignals();
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        render::setSvgWorkBudget(1e300); // unbounded: only the stop can end it early
        render::setSvgTimeLimit(600);
        std::printf("rasterising\n");
        std::fflush(stdout);
        const bool drawn = render::rasteriseSvg(zigzag(8000, true), 512, 512) != nullptr;
        std::printf("%s\n", drawn ? "drawn" : "given up");
        std::fflush(stdout);
        std::_Exit(core::stopRequested() ? 128 + core::stopSignal() : 0);
    }
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        setenv("TY_SVG_STOP_CHILD", "1", 1);
        execl("/proc/self/exe", "svg_stop_child", "--gtest_filter=SvgStop.*", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    FILE* from = fdopen(out[0], "r");
    std::string said;
    char line[512];
    while (said.find("rasterising") == std::string::npos && std::fgets(line, sizeof line, from))
        said += line;
    ASSERT_NE(said.find("rasterising"), std::string::npos) << said;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well into the work
    const auto signalled = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - signalled < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    while (std::fgets(line, sizeof line, from))
        said += line;
    std::fclose(from);
    ASSERT_EQ(done, child) << "still rasterising 30 s after SIGTERM";
    EXPECT_LT(seconds, 5.0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_NE(said.find("given up"), std::string::npos) << said;
}

TEST_F(SvgLimits, OverlongTextIsRefusedUnparsed)
{
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!--)";
    text.append(render::kMaxSvgBytes, ' ');
    text += "--></svg>";
    EXPECT_EQ(render::rasteriseSvg(text, 10, 10), nullptr);
    EXPECT_TRUE(logged("bytes a picture may have"));
}

// The raster cache on disk: a second run reads what the first made; a file that is damaged, foreign, cut
// short or made for other art reads as a miss and is written again.
TEST_F(SvgLimits, RasterCacheServesASecondRunAndSurvivesBadFiles)
{
    const std::filesystem::path cache = folder / "cache";
    render::setRasterCacheFolder(cache.string());
    const std::string art = rectSvg(R"(width="64" height="32")", "0 0 64 32");
    const render::RasterKey key = render::RasterKey::of(art);
    render::TextureRef made = render::rasteriseSvg(art, 64, 32);
    ASSERT_NE(made, nullptr);
    render::storeCachedRaster(key, *made);
    render::TextureRef read = render::loadCachedRaster(key, 64, 32);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::equal(read->rgba().begin(), read->rgba().end(), made->rgba().begin(), made->rgba().end()));
    EXPECT_EQ(render::loadCachedRaster(key, 32, 16), nullptr);                              // another size
    EXPECT_EQ(render::loadCachedRaster(render::RasterKey::of(art + " "), 64, 32), nullptr); // other art

    std::filesystem::path file;
    for (const auto& e : std::filesystem::directory_iterator(cache))
        file = e.path();
    ASSERT_FALSE(file.empty());
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::vector<std::string> bad = {
        bytes.substr(0, bytes.size() / 2),                          // cut short
        bytes.substr(0, bytes.size() - 9) + std::string(9, '\xff'), // damaged payload
        "\x89PNG not ours at all" + bytes,                          // foreign
        std::string(),                                              // empty
    };
    for (const std::string& b : bad) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
        EXPECT_EQ(render::loadCachedRaster(key, 64, 32), nullptr) << b.size();
    }
    render::storeCachedRaster(key, *made); // written again over the bad file
    EXPECT_NE(render::loadCachedRaster(key, 64, 32), nullptr);

    // A sprite drawn in a "second run" (a fresh library) comes from the cache: the rasteriser is not run.
    write("cached", art);
    render::sprites().clear();
    render::SpriteRef first = render::sprites().get("cached");
    ASSERT_NE(first->textureFor(64), nullptr);
    render::waitForRasterJobs(); // the cache is written in the background
    render::sprites().clear();
    first.reset();
    const unsigned before = render::svgRasterisations();
    render::SpriteRef second = render::sprites().get("cached");
    EXPECT_EQ(second->textureFor(64)->width(), 64);
    EXPECT_EQ(second->alphaAt(32, 16), 255);
    EXPECT_EQ(render::svgRasterisations(), before);
    render::setRasterCacheFolder("");
}

// A cover of one colour is drawn as a rectangle: no raster at all.
TEST_F(SvgLimits, PlainCoverIsARectangleOfItsColour)
{
    write(
        "cover",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="720" viewBox="0 0 1600 720">)"
        R"svg(<g transform="translate(0 0)"><path d="M0,0 C0,0 0,0 0,0 L1600,0 L1600,720 L0,720 Z" fill="#102030"/></g></svg>)svg");
    write("picture", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="720" viewBox="0 0 1600 720">)"
                     R"(<path d="M0,0 L800,0 L800,720 L0,720 Z" fill="#102030"/></svg>)");
    render::SpriteRef cover = render::sprites().get("cover");
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->plainColor(), nullptr);
    EXPECT_NEAR(cover->plainColor()->g, 0x20 / 255.0f, 1e-6f);
    EXPECT_EQ(cover->textureFor(1600), nullptr);
    render::SpriteRef half = render::sprites().get("picture"); // covers only half: a picture
    EXPECT_EQ(half->plainColor(), nullptr);
    EXPECT_NE(half->textureFor(1600), nullptr);
}
