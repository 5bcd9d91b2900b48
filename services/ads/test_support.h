/*
 * Replaces the device settings and the ad SDKs before each test and puts the build settings and
 * house ads back afterwards, so a test can compare exact ids and recorded calls. A derived fixture
 * that overrides SetUp has to call this one first, because sdk is null until then.
 */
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
#include "platform/testing/engine_test.h"
#include "platform/ui/ui.h"
#include "services/ads/ads.h"
#include "services/ads/family_rules.h"

namespace services::testing {

struct AdsTest : enginetest::EngineTest {
    ads::ScriptedAds* sdk = nullptr;

    AdsTest() : EngineTest(enginetest::kRoutines | enginetest::kUi | enginetest::kAds) {}
    void SetUp() override
    {
        // The two accounts differ in every id, so a recorded call such as initialize(game-2, ...)
        // shows which settings path was read.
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
        services::registerAdsTypes();
        services::resetFamilyRules();
        sdk = &ads::useScriptedAds();
    }

    void TearDown() override
    {
        device::useBuildSettings();
        ads::useHouseAds();
    }
};

} // namespace services::testing
