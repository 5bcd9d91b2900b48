#pragma once
// Grade flag strings ("level", "levelFin") read and written safely: a short string reads as "0" past its
// end and is padded with "0" before a write; a grade outside 0..3 is ignored.
#include <string>
#include <vector>

namespace kit::scenes {

// One flag per grade (kGrades of them), set for any character other than '0'.
std::vector<bool> gradeFlags(const std::string& key, const char* fallback);
// Sets grade g's character of the stored string to '1'; false (and nothing written) for g outside 0..3.
bool setGradeFlag(const std::string& key, const char* fallback, int g);
// Grade g finished and the next grade unlocked, written together so that a kill between them cannot leave
// a finished grade whose next one stays locked; false (and nothing written) for g outside 0..3.
bool finishGrade(int g);
// Deletes every kit key of keys::resetKeys() (never the truck game's) in one go: a kill mid-way leaves
// the progress whole or reset, never part of it.
bool resetProgress();
// The stored grade, or `fallback` when it is missing or outside 0..3.
int storedGrade(int fallback);
// Leaves for a scene directly. The home screen's changes go through its LoadSceneControl instead (the
// loading panel and the big advert), and come here when the scene has none.
void leaveFor(const std::string& scene);

} // namespace kit::scenes
