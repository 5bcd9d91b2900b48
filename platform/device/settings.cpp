/*
 * Looks up typed values in one JSON document, either the shipped settings or one set in their
 * place. Each getter asks find for the node, tests its type and returns the value, or else the
 * fallback. A missing value is silent; a wrong type goes through reportWrongType, which logs it
 * once for a path. Replacing the document also clears the record of reported paths, so the new one
 * is judged afresh.
 */
#include "platform/device/settings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace device {
namespace {

std::optional<nlohmann::json> override_;
std::set<std::string, std::less<>> reportedPaths_;

// The reference, and each pointer that find returns into it, must not be kept across useSettings
// or useBuildSettings.
const nlohmann::json& document() { return override_ ? *override_ : scene::buildSettings(); }

// Null when any step is missing, is not an object, or the path has an empty step ("a..b", ".a", "").
const nlohmann::json* find(std::string_view path)
{
    const nlohmann::json* node = &document();
    if (path.empty())
        return nullptr;
    while (true) {
        const std::size_t dot = path.find('.');
        // Takes the text up to the next dot, or all of it: "ads.house.seed" gives ads, then house,
        // then seed, where no dot is left and the node is the result.
        const std::string_view step = path.substr(0, dot);
        if (step.empty() || !node->is_object())
            return nullptr;
        const auto it = node->find(step);
        if (it == node->end())
            return nullptr;
        node = &*it;
        if (dot == std::string_view::npos)
            return node;
        path.remove_prefix(dot + 1);
    }
}

void reportWrongType(std::string_view path, const char* expected, const nlohmann::json& found)
{
    // The path alone is the key, so a second getter asking for another type stays silent.
    if (reportedPaths_.find(path) != reportedPaths_.end())
        return;
    reportedPaths_.emplace(path);
    core::log("Setting \"", path, "\" in settings.json should be ", expected, " but is ", found.type_name(), " (",
              found.dump(), "); using the default");
}

} // namespace

std::string setting(std::string_view path, std::string_view fallback)
{
    const nlohmann::json* v = find(path);
    if (v && v->is_string())
        return v->get<std::string>();
    if (v)
        reportWrongType(path, "a string", *v);
    return std::string(fallback);
}

int settingInt(std::string_view path, int fallback)
{
    const nlohmann::json* v = find(path);
    if (!v)
        return fallback;
    // Parsed non-negative numbers are held unsigned, and so are compared unsigned; reading 2^63 or
    // more as signed would wrap to a negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    }
    reportWrongType(path, "a whole number that fits an int", *v);
    return fallback;
}

float settingFloat(std::string_view path, float fallback)
{
    const nlohmann::json* v = find(path);
    // Beyond the float range the conversion would be undefined: such a value is as wrong as a string.
    if (v && v->is_number() && std::abs(v->get<double>()) <= std::numeric_limits<float>::max())
        return v->get<float>();
    if (v)
        reportWrongType(path, "a number within the float range", *v);
    return fallback;
}

bool settingBool(std::string_view path, bool fallback)
{
    const nlohmann::json* v = find(path);
    if (v && v->is_boolean())
        return v->get<bool>();
    if (v)
        reportWrongType(path, "true or false", *v);
    return fallback;
}

std::vector<std::string> settingStrings(std::string_view path, std::vector<std::string> fallback)
{
    const nlohmann::json* v = find(path);
    if (!v)
        return fallback;
    if (v->is_array()) {
        std::vector<std::string> out;
        for (const nlohmann::json& e : *v) {
            if (!e.is_string()) {
                // An array with a bad element has at least one entry, so emptying the result makes
                // the sizes differ below. An empty array has equal sizes and is returned as it is,
                // not replaced by the fallback.
                out.clear();
                break;
            }
            out.push_back(e.get<std::string>());
        }
        if (out.size() == v->size())
            return out;
    }
    reportWrongType(path, "an array of strings", *v);
    return fallback;
}

bool hasSetting(std::string_view path) { return find(path) != nullptr; }

void useSettings(nlohmann::json settings)
{
    override_ = std::move(settings);
    reportedPaths_.clear();
}

void useBuildSettings()
{
    override_.reset();
    reportedPaths_.clear();
}

} // namespace device
