// Settings files of arbitrary bytes (settings.json, or a --settings file merged over it): whatever the
// document holds, every typed read gives a value of its type or the fallback, never a crash, undefined
// behaviour or another exception. The reads are the game's own paths and paths made from the
// document's own keys.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/house_ads.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace {

// The last five paths are malformed: empty, a lone dot, or with an empty part in the middle, at
// the end or at the start.
const char* const kGamePaths[] = {"ads.appId",
                                  "ads.bannerUnitId",
                                  "ads.interstitialUnitId",
                                  "ads.rewardedGameId",
                                  "ads.second.appId",
                                  "ads.second.bannerUnitId",
                                  "ads.second.interstitialUnitId",
                                  "ads.second.rewardedGameId",
                                  "ads.testMode",
                                  "ads.house.seed",
                                  "ads.house.latencySeconds",
                                  "ads.house.fillRate",
                                  "ads.house.videoSeconds",
                                  "ads.house.bannerCreatives",
                                  "ads.house.interstitialCreatives",
                                  "ads.house.videoCreatives",
                                  "ads.house.bannerCaptions",
                                  "ads.house.interstitialCaptions",
                                  "ads.house.videoCaptions",
                                  "privacyUrl",
                                  "store.detailsPrefix",
                                  "store.otherAppPage",
                                  "store.publisherSearch",
                                  "feeds.moreGames",
                                  "feeds.bigAd",
                                  "allowedUrlSchemes",
                                  "scenes",
                                  "",
                                  ".",
                                  "a..b",
                                  "ads.",
                                  ".ads"};

[[noreturn]] void fail(const std::string& path, const char* what)
{
    std::fprintf(stderr, "setting \"%s\": %s\n", path.c_str(), what);
    std::abort();
}

// Reads one path through every typed getter, whatever type the document holds there, so mismatches
// are exercised too. Most results are dropped because the call itself is the test: an exception
// would escape and end the run.
void readAll(const std::string& path)
{
    // The literal is split because a hex escape takes in every hex digit after it, and the "fa" of
    // "fallback" would be swallowed.
    const std::string text = device::setting(path, "\x01"
                                                   "fallback");
    (void)text;
    const int i = device::settingInt(path, -12345);
    (void)i;
    // The fallback is finite, so a NaN or infinity here can't come from it. A number such as 1e300
    // fits the document's double but not a float.
    const float f = device::settingFloat(path, -0.5f);
    if (std::isnan(f) || std::isinf(f))
        fail(path, "settingFloat gave a value that is not a finite number");
    const bool b = device::settingBool(path, true);
    (void)b;
    const std::vector<std::string> list = device::settingStrings(path, {"fallback"});
    (void)list;
    (void)device::hasSetting(path);
}

// Dotted paths of the document's own keys, a few levels down and a bounded number.
void collect(const nlohmann::json& node, const std::string& prefix, int depth, std::vector<std::string>& out)
{
    // Depth starts at 0, so a path has at most four keys. {"a":{"b":1}} gives "a", then "a.b";
    // arrays are not entered.
    if (!node.is_object() || depth > 3)
        return;
    // `out` is shared by the whole recursion, so the limit of 200 covers the entire document and
    // not each object.
    for (auto it = node.begin(); it != node.end() && out.size() < 200; ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        out.push_back(path);
        collect(it.value(), path, depth + 1, out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        core::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions turned off, a syntax error comes back as a discarded value, and the input
    // ends before any settings are replaced.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        return 0;
    // As settings.json itself, and as a --settings patch merged over a small build document.
    for (int as = 0; as < 2; ++as) {
        if (as == 0) {
            device::useSettings(document);
        } else {
            // Merging a patch that is not an object would replace the whole target, which only
            // repeats the first pass.
            if (!document.is_object())
                break;
            nlohmann::json merged = {{"ads", {{"house", {{"seed", 7}, {"fillRate", 0.5}}}}}, {"privacyUrl", "x"}};
            // Nested objects merge key by key and null removes a key: {"ads":{"house":{"seed":1}}}
            // keeps fillRate at 0.5, while {"privacyUrl":null} drops that entry.
            merged.merge_patch(document);
            device::useSettings(std::move(merged));
        }
        for (const char* path : kGamePaths)
            readAll(path);
        std::vector<std::string> own;
        // The keys come from the input and not from the merged settings, so the second pass also
        // asks for keys that a null has just removed.
        collect(document, "", 0, own);
        for (const std::string& path : own)
            readAll(path);
        const ads::HouseAdConfig config = ads::HouseAdConfig::fromSettings();
        // The comparisons are negated so that NaN fails them as well; a plain "< 0" would let it
        // through. The upper bound already rules out an infinite fillRate, but the two durations
        // have none and need isfinite.
        if (!(config.fillRate >= 0 && config.fillRate <= 1) || !(config.latencySeconds >= 0) ||
            !(config.videoSeconds >= 0) || !std::isfinite(config.latencySeconds) || !std::isfinite(config.videoSeconds))
            fail("ads.house", "the house advert settings are out of their range");
    }
    // The settings outlive this call, so they are put back before the next input runs.
    device::useBuildSettings();
    return 0;
}
