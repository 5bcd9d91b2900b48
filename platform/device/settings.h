#pragma once
// Build settings: typed values from assets/settings.json, found by dotted path.
//
//   std::string unit = device::setting("ads.bannerUnitId");          // "" when missing
//   float fill = device::settingFloat("ads.house.fillRate", 1.0f);
//   bool test = device::settingBool("ads.testMode", false);
//
// A value that is missing or of another type gives the fallback; another type is also logged once per
// path, so a mistyped settings file is noticed without flooding the log. Ints take only whole JSON numbers
// that fit an int; floats take any number. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace device {

std::string setting(std::string_view path, std::string_view fallback = "");
int settingInt(std::string_view path, int fallback = 0);
float settingFloat(std::string_view path, float fallback = 0.0f);
bool settingBool(std::string_view path, bool fallback = false);
// An array of strings; the fallback when the value is not one (any non-string element counts).
std::vector<std::string> settingStrings(std::string_view path, std::vector<std::string> fallback = {});
bool hasSetting(std::string_view path);

// Reads from this document instead of assets/settings.json (tests, tools); useBuildSettings() goes back.
void useSettings(nlohmann::json settings);
void useBuildSettings();

} // namespace device
