// The game's frame and start-up: downloads advance in the frame, settings can be pointed elsewhere, and a
// component name taken twice stops the start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "app/modules.h"
#include "app/options.h"
#include "app/run.h"
#include "platform/core/engine.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "platform/net/test_http_server.h"
#include "platform/reflect/registry.h"

namespace {

TEST(GameFrame, DownloadsAdvanceAndDeliverInTheFrame)
{
    net::testing::TestHttpServer server;
    core::Engine engine;
    app::registerAllTypes();
    app::installModules(engine, true);
    std::string body;
    // The callback writes to body by reference during a later engine.frame, so body is declared
    // before the request and outlives it.
    net::Request request = net::http().get(server.url("/text"), [&](const net::Result& r) { body = r.body; });
    // Nothing but frames: the game's own loop must poll the client.
    for (int i = 0; i < 3000 && !request.done(); ++i) {
        engine.frame(1.0f / 60);
        // Each frame simulates 1/60 s however fast it runs, so this real pause gives the transfer
        // time to progress. 3000 rounds of 2 ms allow at least 6 seconds before the checks fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request.done());
    EXPECT_EQ(body, "hello, truck");
}

TEST(GameFrame, PollsTheClientOnceAFrame)
{
    core::Engine engine;
    app::registerAllTypes();
    app::installModules(engine, true);
    net::Http& client = net::http(); // in use: the frame polls it
    engine.frame(1.0f / 60);
    // The baseline is taken after a first frame, so just the ten frames below are counted; polling
    // twice a frame would give 20 and fail.
    const std::uint64_t before = client.polls();
    for (int i = 0; i < 10; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(client.polls() - before, 10u);
}

std::optional<app::Options> parse(std::vector<std::string> args, std::string& error)
{
    // parseOptions starts reading at index 1, so a program name has to fill index 0. The pointers
    // in argv point into args, which is a copy owned by this function and must not change once
    // they are taken.
    args.insert(args.begin(), "truckyard");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Settings, AFileAndSingleValuesOverrideTheBuildSettings)
{
    const auto file = std::filesystem::temp_directory_path() / "app_test_settings.json";
    // The file leaves out feeds.bigAdExit, so the checks below can tell a merge key by key from a
    // replacement of the whole feeds object.
    std::ofstream(file) << R"({"feeds": {"bigAd": "http://127.0.0.1:9/big.xml"}, "ads": {"house": {"seed": 7}}})";
    const std::string before = device::setting("feeds.bigAdExit");
    // If this were empty, the later comparison with before would also pass for a setting that had
    // been lost.
    ASSERT_FALSE(before.empty());

    std::string error;
    auto options = parse({"--settings", file.string(), "--setting", "feeds.moreGames=http://127.0.0.1:9/more.xml",
                          "--setting", "ads.house.fillRate=0.25", "--setting", "ads.testMode=true"},
                         error);
    ASSERT_TRUE(options) << error;
    ASSERT_TRUE(app::applySettingOverrides(*options));
    EXPECT_EQ(device::setting("feeds.bigAd"), "http://127.0.0.1:9/big.xml");
    EXPECT_EQ(device::setting("feeds.moreGames"), "http://127.0.0.1:9/more.xml");
    EXPECT_EQ(device::setting("feeds.bigAdExit"), before); // the rest of the object stays
    EXPECT_EQ(device::settingInt("ads.house.seed"), 7);
    EXPECT_FLOAT_EQ(device::settingFloat("ads.house.fillRate"), 0.25f);
    EXPECT_TRUE(device::settingBool("ads.testMode"));
    std::filesystem::remove(file);

    EXPECT_FALSE(parse({"--setting", "feeds.moreGames"}, error));
    EXPECT_NE(error.find("--setting needs PATH=VALUE"), std::string::npos) << error;
    // Parsing only stores the path, so a missing file is accepted here and is refused when the
    // overrides are applied.
    options = parse({"--settings", "/nonexistent/settings.json"}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(app::applySettingOverrides(*options));
}

TEST(Settings, AFileNestedTooDeepIsAClearErrorNotACrash)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("app_test_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string objects;
    for (int i = 0; i < 20000; ++i)
        objects += R"({"feeds": )";
    // Closing all 20000 objects keeps the text valid JSON, so the depth is the one reason left to
    // refuse it.
    objects += "1" + std::string(20000, '}');
    const std::string arrays = R"({"feeds": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    for (const auto& [name, text] : {std::pair{"objects.json", objects}, std::pair{"arrays.json", arrays}}) {
        SCOPED_TRACE(name);
        std::ofstream(dir / name) << text;
        std::string error;
        auto options = parse({"--settings", (dir / name).string()}, error);
        ASSERT_TRUE(options) << error;
        // Capturing starts after the ASSERT above, which could otherwise leave the test with
        // stderr still captured.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app::applySettingOverrides(*options));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_NE(said.find("nested deeper than"), std::string::npos) << said;
    }
    EXPECT_FALSE(device::setting("feeds.bigAdExit").empty()) << "the build settings stay as they were";
    std::filesystem::remove_all(dir);
}

// A second component type, needed only to claim a name that ui::Button already has.
struct NotAButton : core::Component {};

TEST(StartUp, ATypeNameTakenTwiceStopsTheStart)
{
    // Arrays and not literals, because argv holds pointers to writable characters.
    char name[] = "truckyard", headless[] = "--headless", seconds[] = "--seconds", zero[] = "0";
    char* argv[] = {name, headless, seconds, zero};
    ::testing::internal::CaptureStderr();
    // The callback adds the clashing registration; the run must then end with code 2 and a message
    // naming both types.
    const int code = app::run(4, argv, [] { reflect::registerType<NotAButton>("Button"); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("truckyard: cannot start: component type 'Button' is registered twice, for ui::Button and "
                       "for (anonymous namespace)::NotAButton"),
              std::string::npos)
        << err;
}

} // namespace
