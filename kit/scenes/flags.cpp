/*
 * Reads and writes progress kept in the preference store as one character per grade. A write
 * builds the whole new string from the stored one first, and a change to several keys is gathered
 * in one batch and committed once. The current grade is read here too, with a range check.
 */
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

namespace {
// The stored flag string with grade g's character set, padded to every grade.
std::string withGradeFlag(const std::string& key, const char* fallback, int g)
{
    std::string flags = services::common::CommonManager::UpdateLevels(prefs::store().getString(key, fallback), g);
    // Only lengthens the string: with four grades "11" becomes "1100".
    if (flags.size() < static_cast<std::size_t>(keys::kGrades))
        flags.resize(keys::kGrades, '0');
    return flags;
}

bool validGrade(int g) { return g >= 0 && g < keys::kGrades; }
} // namespace

bool setGradeFlag(const std::string& key, const char* fallback, int g)
{
    if (!validGrade(g))
        return false;
    return prefs::store().setString(key, withGradeFlag(key, fallback, g));
}

bool finishGrade(int g)
{
    if (!validGrade(g))
        return false;
    prefs::Batch finished;
    finished.setString(keys::kLevelFin, withGradeFlag(keys::kLevelFin, keys::kLevelFinDefault, g));
    // The last grade has no next one: for g = 3 only the finished flag is written.
    if (validGrade(g + 1))
        finished.setString(keys::kLevel, withGradeFlag(keys::kLevel, keys::kLevelDefault, g + 1));
    return prefs::store().commit(finished);
}

bool resetProgress()
{
    prefs::Batch reset;
    for (const std::string& key : keys::resetKeys())
        reset.deleteKey(key);
    return prefs::store().commit(reset);
}

int storedGrade(int fallback)
{
    const int g = prefs::store().getInt(keys::kGrade, fallback);
    // The fallback comes back unchecked, so a caller may pass a value outside the grades to
    // recognise a missing one.
    return g >= 0 && g < keys::kGrades ? g : fallback;
}

void leaveFor(const std::string& scene) { core::loadScene(scene); }

} // namespace kit::scenes
