#pragma once
// The table of spoken lines, assets/voice/lines.txt: one line a cue, "id | when | English text".
//
//   pick_truck | scene Selection                   | Pick your truck!
//   well_done  | shown Level* Canvas/CompletePanel | Well done!
//   soap       | call                              | Rub on the soap!
//
// when: "scene S" speaks as scene S starts; "shown S PATH" when the object at PATH becomes active in
// scene S; "call" when code says voice::say("soap"). A scene name ending in '*' matches every scene it
// starts ("Level*"). The English text is the catalogue key: tools/voicegen speaks it in every language.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace voice {

enum class When { Scene, Shown, Call };

struct Line {
    std::string id; // file stem of the spoken clip: audio/voice/<language>/<id>.opus
    When when = When::Call;
    std::string scene; // Scene, Shown
    std::string path;  // Shown
    std::string text;  // English
};

struct LinesError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws LinesError naming the line on a malformed entry or a repeated id.
std::vector<Line> parseLines(std::string_view text, const std::string& fileName);
std::vector<Line> loadLines(const std::string& assetRoot); // <root>/voice/lines.txt

// "Level*" matches "Level1"; a name without '*' matches only itself.
bool sceneMatches(const std::string& pattern, const std::string& scene);

} // namespace voice
