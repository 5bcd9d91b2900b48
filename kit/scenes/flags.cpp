#include "kit/scenes/flags.h"

#include "kit/scenes/keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "services/common/common_manager.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

std::vector<bool> gradeFlags(const std::string& key, const char* fallback)
{
    std::vector<bool> flags(keys::kGrades, false);
    services::common::ExtensionMethods::CheckLevels(flags, prefs::store().getString(key, fallback));
    return flags;
}

bool setGradeFlag(const std::string& key, const char* fallback, int g)
{
    if (g < 0 || g >= keys::kGrades)
        return false;
    std::string flags = services::common::CommonManager::UpdateLevels(prefs::store().getString(key, fallback), g);
    if (flags.size() < static_cast<std::size_t>(keys::kGrades))
        flags.resize(keys::kGrades, '0');
    return prefs::store().setString(key, flags);
}

int storedGrade(int fallback)
{
    const int g = prefs::store().getInt(keys::kGrade, fallback);
    return g >= 0 && g < keys::kGrades ? g : fallback;
}

void leaveFor(const std::string& scene) { core::loadScene(scene); }

} // namespace kit::scenes
