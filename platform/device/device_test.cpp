/*
 * Checks the URL policy, the settings lookup, quitting and vibration through the module's public
 * functions, with no browser or motor involved. Settings, recorded URLs and the running pattern
 * belong to the module rather than to a test, so the fixture resets them before each one.
 * Vibration time moves in two ways: engine frames reach stepVibration through the hook that
 * install adds, and some tests call stepVibration themselves for exact steps. Tests that judge log
 * output put a LogCapture on the stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/device/url.h"
#include "platform/device/vibration.h"

namespace {

// Takes over the log for as long as it lives and then puts the earlier sink back, so captures must
// end in the reverse order of their start. The sink holds this object's address: a copy or a move
// would leave it writing to the old place.
struct LogCapture {
    std::vector<std::string> lines;
    core::LogSink previous;
    LogCapture()
    {
        previous = core::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { core::setLogSink(previous); }
    bool contains(std::string_view part) const
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

struct DeviceTest : ::testing::Test {
    core::Engine engine;
    void SetUp() override
    {
        // Also forgets which paths were reported, so a wrong type is logged anew in each test.
        device::useBuildSettings();
        device::install(engine);
        device::clearOpenedUrls();
    }
    void TearDown() override { device::useBuildSettings(); }
    void frames(int n)
    {
        // A frame is 16.67 ms, so 30 frames make half a second.
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

// ---- URL policy ----

struct UrlCase {
    const char* url;
    device::UrlCheck expected;
};

TEST_F(DeviceTest, UrlPolicyAllowsWebAndStoreSchemesOnly)
{
    using device::UrlCheck;
    const UrlCase cases[] = {
        {"http://example.com/page", UrlCheck::Allowed},
        {"https://example.com/truckyard/privacy?lang=en#top", UrlCheck::Allowed},
        {"market://details?id=com.truckyard.game", UrlCheck::Allowed},
        {"itms-apps://itunes.example.com/app/id000000000", UrlCheck::Allowed},
        {"HTTP://EXAMPLE.COM/", UrlCheck::Allowed}, // schemes compare without case
        {"Market://details?id=x", UrlCheck::Allowed},
        {"file:///etc/passwd", UrlCheck::SchemeNotAllowed},
        {"FILE:///etc/passwd", UrlCheck::SchemeNotAllowed},
        {"javascript:alert(1)", UrlCheck::SchemeNotAllowed},
        {"JavaScript:alert(1)", UrlCheck::SchemeNotAllowed},
        {"data:text/html;base64,PHNjcmlwdD4=", UrlCheck::SchemeNotAllowed},
        {"intent://scan/#Intent;scheme=zxing;end", UrlCheck::SchemeNotAllowed},
        {"ftp://example.com/file", UrlCheck::SchemeNotAllowed},
        {"mailto:someone@example.com", UrlCheck::SchemeNotAllowed},
        {"", UrlCheck::Empty},
        {"/privacy.html", UrlCheck::NoScheme},
        {"example.com/page", UrlCheck::NoScheme},
        {"//example.com/page", UrlCheck::NoScheme},
        {"1http://example.com", UrlCheck::NoScheme},
        {"https", UrlCheck::NoScheme},
        {"https:", UrlCheck::MissingHost},
        {"https:example.com", UrlCheck::MissingHost},
        {"https:///path", UrlCheck::MissingHost},
        {"market:", UrlCheck::NothingAfterScheme},
        {" https://example.com", UrlCheck::BadCharacter},
        {"https://example.com/a b", UrlCheck::BadCharacter},
        {"https://example.com/\n; rm -rf ~", UrlCheck::BadCharacter},
        {"https://example.com/\x7f", UrlCheck::BadCharacter},
        {"https://ex\xc3\xa4mple.com/", UrlCheck::BadCharacter},
        {"https://example.com/$(reboot)`id`", UrlCheck::Allowed}, // no shell ever sees it
    };
    for (const UrlCase& c : cases)
        EXPECT_EQ(device::checkUrl(c.url), c.expected)
            << '"' << c.url << "\" gave \"" << device::describe(device::checkUrl(c.url)) << "\", expected \""
            << device::describe(c.expected) << '"';
    // The prefix replaces 8 of the 4097 letters with 8 characters, so the length stays one over
    // the limit and is the only thing wrong.
    EXPECT_EQ(device::checkUrl(std::string(device::kMaxUrlLength + 1, 'a').replace(0, 8, "https://")),
              UrlCheck::TooLong);
}

TEST_F(DeviceTest, AllowedSchemesComeFromSettingsButNeverIncludeLocalOrScriptSchemes)
{
    // This list replaces the shipped one instead of adding to it, which is why http and market are
    // refused below.
    device::useSettings({{"allowedUrlSchemes", {"HTTPS", "file", "javascript", "myapp"}}});
    EXPECT_EQ(device::checkUrl("https://example.com/"), device::UrlCheck::Allowed);
    EXPECT_EQ(device::checkUrl("myapp:open"), device::UrlCheck::Allowed);
    EXPECT_EQ(device::checkUrl("http://example.com/"), device::UrlCheck::SchemeNotAllowed);
    EXPECT_EQ(device::checkUrl("market://details?id=x"), device::UrlCheck::SchemeNotAllowed);
    // Listed above, yet refused: the fixed list of forbidden schemes is looked at before the
    // settings.
    EXPECT_EQ(device::checkUrl("file:///etc/passwd"), device::UrlCheck::SchemeNotAllowed);
    EXPECT_EQ(device::checkUrl("javascript:alert(1)"), device::UrlCheck::SchemeNotAllowed);
}

TEST_F(DeviceTest, HeadlessOpenRecordsAllowedUrlsAndLogsRefusals)
{
    LogCapture log;
    EXPECT_TRUE(device::openUrl("market://details?id=com.truckyard.game"));
    EXPECT_FALSE(device::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(device::openUrl("https://example.com/\r\nforged log line"));
    EXPECT_TRUE(device::openUrl("https://example.com/privacy"));
    EXPECT_EQ(device::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.truckyard.game", "https://example.com/privacy"}));
    EXPECT_TRUE(log.contains("Open URL refused (scheme not allowed): \"file:///etc/passwd\""));
    // The refused text is masked, so a feed cannot forge a line of its own in the log.
    EXPECT_TRUE(log.contains("\"https://example.com/??forged log line\""));
    for (const auto& line : log.lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// ---- settings ----

TEST_F(DeviceTest, SettingsFollowDottedPathsAndFallBackOnMissingOrWrongTypes)
{
    // Replaces the whole document, so a key not written here is missing even if
    // assets/settings.json has it.
    device::useSettings(nlohmann::json::parse(R"({
        "ads": {"bannerUnitId": "unit-1", "house": {"fillRate": 0.75, "latencySeconds": 2, "seed": 7},
                "testMode": true, "ids": ["a", "b"], "mixed": ["a", 1]},
        "big": 3000000000, "huge": 1e39, "negative": -4, "whole": 3.0, "text": "5", "flag": 1
    })"));
    LogCapture log;
    EXPECT_EQ(device::setting("ads.bannerUnitId"), "unit-1");
    EXPECT_FLOAT_EQ(device::settingFloat("ads.house.fillRate", 1), 0.75f);
    EXPECT_FLOAT_EQ(device::settingFloat("ads.house.latencySeconds", 0), 2.0f); // an int is a number too
    EXPECT_EQ(device::settingInt("ads.house.seed", 1), 7);
    EXPECT_EQ(device::settingInt("negative"), -4);
    EXPECT_TRUE(device::settingBool("ads.testMode", false));
    EXPECT_EQ(device::settingStrings("ads.ids"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(device::hasSetting("ads.house"));

    // Missing: the fallback, silently.
    EXPECT_EQ(device::setting("ads.nothing", "dflt"), "dflt");
    // A string has no members to step into, so this counts as missing and not as a wrong type, and
    // nothing is logged.
    EXPECT_EQ(device::setting("ads.bannerUnitId.deeper", "dflt"), "dflt");
    // This path and the next three each contain an empty step, which ends the search; for "ads."
    // it is what remains after the dot.
    EXPECT_EQ(device::setting("", "dflt"), "dflt");
    EXPECT_EQ(device::setting("ads..bannerUnitId", "dflt"), "dflt");
    EXPECT_EQ(device::setting(".ads", "dflt"), "dflt");
    EXPECT_EQ(device::setting("ads.", "dflt"), "dflt");
    EXPECT_FALSE(device::hasSetting("ads.nothing"));
    EXPECT_TRUE(log.lines.empty());

    // Wrong types: the fallback, never a conversion.
    EXPECT_EQ(device::settingInt("text", 9), 9);
    // Written as 3.0 it is parsed as a floating-point number, and settingInt takes only integers.
    EXPECT_EQ(device::settingInt("whole", 9), 9);
    EXPECT_EQ(device::settingInt("ads.house.fillRate", 9), 9);
    EXPECT_EQ(device::settingInt("big", 9), 9); // does not fit an int
    EXPECT_EQ(device::setting("ads.house.seed", "dflt"), "dflt");
    // The fallback is false because converting the 1 would give true and show up here.
    EXPECT_FALSE(device::settingBool("flag", false));
    EXPECT_FLOAT_EQ(device::settingFloat("text", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(device::settingFloat("huge", 0.5f), 0.5f); // beyond a float
    EXPECT_EQ(device::settingStrings("ads.mixed", {"x"}), (std::vector<std::string>{"x"}));
    EXPECT_EQ(device::settingStrings("ads.bannerUnitId", {"x"}), (std::vector<std::string>{"x"}));
    // The wording comes from the first read of "text", as an int; the later settingFloat call
    // found the path already reported and stayed silent.
    EXPECT_TRUE(log.contains("Setting \"text\" in settings.json should be a whole number that fits an int but is "
                             "string (\"5\"); using the default"));

    // Logged once per path.
    const std::size_t before = log.lines.size();
    EXPECT_EQ(device::settingInt("text", 9), 9);
    EXPECT_EQ(log.lines.size(), before);
}

TEST_F(DeviceTest, ShippedSettingsCarryEveryBuildValue)
{
    // The placeholders in assets/settings.json: present, of the right type, and URLs that openUrl accepts.
    for (const char* key :
         {"ads.appId", "ads.bannerUnitId", "ads.interstitialUnitId", "ads.second.appId", "ads.second.bannerUnitId",
          "ads.second.interstitialUnitId", "ads.rewardedGameId", "ads.second.rewardedGameId"})
        EXPECT_FALSE(device::setting(key).empty()) << key;
    EXPECT_TRUE(device::hasSetting("ads.testMode"));
    // The fallback of -1 lies outside the accepted range, so a missing or mistyped value fails the
    // test instead of passing unseen.
    const float fill = device::settingFloat("ads.house.fillRate", -1);
    EXPECT_TRUE(fill > 0 && fill <= 1) << fill;
    EXPECT_GE(device::settingFloat("ads.house.latencySeconds", -1), 0);
    // A missing key reads as an empty string, which checkUrl reports as Empty, so this loop covers
    // presence as well.
    for (const char* key : {"store.detailsPrefix", "store.otherAppPage", "store.publisherSearch", "feeds.moreGames",
                            "feeds.bigAd", "feeds.bigAdExit", "feeds.bigAdPB", "privacyUrl"})
        EXPECT_EQ(device::checkUrl(device::setting(key)), device::UrlCheck::Allowed)
            << key << " = \"" << device::setting(key) << '"';
    // No fallback is given, so a missing list would read as empty; the default inside the URL
    // check cannot hide it.
    EXPECT_EQ(device::settingStrings("allowedUrlSchemes"),
              (std::vector<std::string>{"http", "https", "market", "itms-apps"}));
    EXPECT_EQ(device::packageId(), "com.truckyard.game");
}

// ---- application ----

TEST_F(DeviceTest, QuitAsksTheEngineToStop)
{
    EXPECT_FALSE(engine.quitRequested());
    device::quit();
    EXPECT_TRUE(engine.quitRequested());
}

// ---- vibration ----

TEST_F(DeviceTest, VibrateForADurationRunsInRealTimeAndIsLoggedWithoutAMotor)
{
    LogCapture log;
    EXPECT_FALSE(device::hasVibrator());
    device::vibrate(500);
    EXPECT_TRUE(device::vibrating());
    EXPECT_TRUE(log.contains("Vibrate 500 ms (no vibrator on this device)"));
    core::time().timeScale = 0; // a paused game does not hold the buzz on
    frames(29);                 // 483 ms
    EXPECT_TRUE(device::vibrating());
    frames(2); // 517 ms
    EXPECT_FALSE(device::vibrating());
    core::time().timeScale = 1;

    device::vibrate();
    // One frame short of the default duration, then one past it. For 500 ms that would be 29
    // frames (483 ms) and 31 (517 ms).
    frames(static_cast<int>(device::kDefaultVibrateMilliseconds * 60 / 1000) - 1);
    EXPECT_TRUE(device::vibrating());
    frames(2);
    EXPECT_FALSE(device::vibrating());
}

TEST_F(DeviceTest, PatternAlternatesOffAndOnAndRepeatsFromItsIndex)
{
    // off 100, on 200, off 100, on 100; repeat from index 2 (off 100, on 100, ...).
    const std::int64_t pattern[] = {100, 200, 100, 100};
    device::vibrate(pattern, 2);
    std::string timeline; // one character per 50 ms step: '#' on, '.' off
    for (int i = 0; i < 20; ++i) {
        device::stepVibration(0.025); // sample in the middle of each 50 ms slot
        timeline += device::vibrating() ? '#' : '.';
        device::stepVibration(0.025);
    }
    // Off 100 ms is two dots, on 200 ms four marks, then two of each up to 500 ms. From there the
    // steps at index 2 and 3 repeat, four characters a round.
    EXPECT_EQ(timeline, "..####..##..##..##..");

    device::cancelVibration();
    EXPECT_FALSE(device::vibrating());
    device::stepVibration(1);
    EXPECT_FALSE(device::vibrating());

    // The leading 0 skips the first off step, so it is on at once; the last two dots come after
    // the end at 300 ms.
    const std::int64_t once[] = {0, 100, 100, 100};
    device::vibrate(once, -1);
    timeline.clear();
    for (int i = 0; i < 8; ++i) {
        device::stepVibration(0.025);
        timeline += device::vibrating() ? '#' : '.';
        device::stepVibration(0.025);
    }
    EXPECT_EQ(timeline, "##..##..");
}

TEST_F(DeviceTest, BadPatternsAreRefusedAndLeaveTheMotorAsItWas)
{
    LogCapture log;
    // A one-second buzz that has to survive the five refused calls below.
    device::vibrate(1000);
    const std::int64_t negative[] = {0, -5};
    const std::int64_t zeros[] = {0, 0, 0};
    const std::int64_t ok[] = {0, 100};
    device::vibrate(negative, -1);
    device::vibrate(zeros, 0); // would loop for ever without time passing
    device::vibrate(ok, 2);    // repeat index outside the pattern
    device::vibrate(ok, -2);
    device::vibrate(std::span<const std::int64_t>{}, -1);
    EXPECT_TRUE(device::vibrating());
    EXPECT_TRUE(log.contains("Vibrate pattern refused: 3 steps, repeat 0"));
    // Just past 1000 ms: the buzz ends on its own schedule, so no refused call restarted it.
    device::stepVibration(1.01);
    EXPECT_FALSE(device::vibrating());

    // Accepted with -1, since without a repeat the walk over zero steps reaches the end inside the
    // call.
    device::vibrate(zeros, -1); // lasts no time: over at once
    EXPECT_FALSE(device::vibrating());
}

} // namespace
