#pragma once
// Shared by the feed, panel and hand-over tests: the shared engine fixture with routines, tweens, the UI
// and the adverts, the network polled every frame; the loopback test server on tests/fixtures/feed; feed
// addresses pointing at it; and a canvas to build panels on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/scripted_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"
#include "platform/device/url.h"
#include "platform/net/http.h"
#include "platform/net/test_http_server.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/routine.h"
#include "platform/testing/engine_test.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "services/ads/ads.h"
#include "services/ads/family_rules.h"
#include "services/ads/parental_gate.h"
#include "services/ads/picture_fetch.h"

namespace services::testing {

struct FeedTest : enginetest::EngineTest {
    net::testing::TestHttpServer server{TY_SOURCE_DIR "/tests/fixtures/feed"};
    core::Object* canvas = nullptr;

    FeedTest() : EngineTest(enginetest::kRoutines | enginetest::kTweens | enginetest::kUi | enginetest::kAds) {}

    // Feed addresses by setting, relative to the server ("/files/big_pb.xml").
    void useFeeds(const std::string& moreGames, const std::string& bigAdPB,
                  const std::string& bigAdExit = "/status/404", const std::string& bigAd = "/status/404")
    {
        device::useSettings(
            {{"ads", {{"appId", "app-1"}, {"bannerUnitId", "banner-1"}, {"interstitialUnitId", "inter-1"}}},
             {"packageId", "com.truckyard.game"},
             {"store", {{"detailsPrefix", "market://details?id="}}},
             {"feeds",
              {{"moreGames", server.url(moreGames)},
               {"bigAdPB", server.url(bigAdPB)},
               {"bigAdExit", server.url(bigAdExit)},
               {"bigAd", server.url(bigAd)}}}});
    }

    void SetUp() override
    {
        useFeeds("/status/404", "/status/404");
        services::registerAdsTypes();
        services::resetFamilyRules();
        ads::useScriptedAds();
        // The game polls the network once a frame; so does this engine.
        engine.addHook(core::Phase::Input, [] { net::http().poll(); });
        // Tight limits so that the hostile cases end in a second or two.
        net::Options feed = feedNetOptions(), picture = pictureNetOptions();
        for (net::Options* o : {&feed, &picture}) {
            o->lowSpeedBytesPerSecond = 64;
            o->lowSpeedSeconds = 2;
            o->totalTimeoutSeconds = 5;
        }
        setFeedNetOptions(feed, picture);
        ParentalGate::resetLockout();
        device::clearOpenedUrls();
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
    }

    void TearDown() override
    {
        engine.world().clear();
        useDefaultFeedNetOptions();
        device::useBuildSettings();
        ads::useHouseAds();
    }

    // Runs frames (with a little wall time for the loopback server) until done() or the wall-clock limit.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 10)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int count(const std::string& text) const
    {
        int n = 0;
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos)
                ++n;
        return n;
    }

    // An empty world with a fresh canvas (a new scene).
    void resetWorld()
    {
        engine.world().clear();
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
    }
    core::Object& root(const std::string& name) { return engine.world().createObject(name); }

    core::Object& make(const std::string& name, core::Object* parent = nullptr)
    {
        return engine.world().createObject(name, parent ? parent : canvas);
    }
    ui::Image& image(const std::string& name, core::Object* parent = nullptr)
    {
        return *make(name, parent).addComponent<ui::Image>();
    }

    // Answers the gate that is open now, as a grown-up would (after reading the question).
    void passGate()
    {
        ParentalGate* gate = ParentalGate::instance.get();
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->isOpen());
        step(static_cast<int>(ParentalGate::kReadingSeconds * 60) + 2);
        for (char c : std::to_string(gate->answer()))
            gate->Digit(c - '0');
    }
};

} // namespace services::testing
