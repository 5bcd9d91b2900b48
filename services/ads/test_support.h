#pragma once
// Shared by the advert service tests: an engine with routines, the ads module on scripted SDKs, known
// account ids and a fresh preferences file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/scripted_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/routine.h"
#include "platform/ui/ui.h"
#include "services/ads/ads.h"

namespace services::testing {

struct AdsTest : ::testing::Test {
    core::Engine engine;
    ads::ScriptedAds* sdk = nullptr;
    std::vector<std::string> logLines;
    std::filesystem::path prefsFile;

    void SetUp() override
    {
        device::useSettings({{"ads",
                              {{"appId", "app-1"},
                               {"bannerUnitId", "banner-1"},
                               {"interstitialUnitId", "inter-1"},
                               {"rewardedGameId", "game-1"},
                               {"second",
                                {{"appId", "app-2"},
                                 {"bannerUnitId", "banner-2"},
                                 {"interstitialUnitId", "inter-2"},
                                 {"rewardedGameId", "game-2"}}}}}});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prefsFile = std::filesystem::temp_directory_path() /
                    (std::string("ads_test_") + info->test_suite_name() + "_" + info->name() + ".sqlite");
        std::filesystem::remove(prefsFile);
        prefs::open(prefsFile);
        services::registerAdsTypes();
        routine::install(engine);
        ui::registerTypes();
        ui::install(engine);
        ads::install(engine);
        sdk = &ads::useScriptedAds();
        core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override
    {
        core::setLogSink(nullptr);
        device::useBuildSettings();
        ads::useHouseAds();
        std::filesystem::remove(prefsFile);
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine.frame(1.0f / 60);
    }

    bool logged(const std::string& text) const
    {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace services::testing
