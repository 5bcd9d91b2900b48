/*
 * Reads the table of voice cues, one per row with an id, a trigger and a text between bars.
 * loadLines fetches the file and parseLines checks it row by row, throwing at the first bad one,
 * so a caller never holds half a table. sceneMatches is the separate rule by which a cue's scene
 * name is compared with a real one.
 */
#include "platform/i18n/voice_lines.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace voice {
namespace {

std::string trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return std::string(s);
}

// Ids end up in clip names, so slashes, dots and blanks are refused along with capitals.
bool validId(const std::string& id)
{
    if (id.empty())
        return false;
    for (char c : id)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

} // namespace

std::vector<Line> parseLines(std::string_view text, const std::string& fileName)
{
    std::vector<Line> lines;
    std::set<std::string> ids;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string at = fileName + ":" + std::to_string(number) + ": ";
        const std::string row = trim(raw);
        if (row.empty() || row.front() == '#')
            continue;
        const std::size_t bar1 = row.find('|');
        // Passing a missing first bar on as npos lets the one test below cover rows with no bar
        // and with a single bar.
        const std::size_t bar2 = bar1 == std::string::npos ? bar1 : row.find('|', bar1 + 1);
        if (bar2 == std::string::npos)
            throw LinesError(at + "expected 'id | when | text', found '" + row + "'");
        Line line;
        line.id = trim(std::string_view(row).substr(0, bar1));
        const std::string when = trim(std::string_view(row).substr(bar1 + 1, bar2 - bar1 - 1));
        // Everything after the second bar is text, further bars included: "a | call | x | y" gives
        // "x | y".
        line.text = trim(std::string_view(row).substr(bar2 + 1));
        if (!validId(line.id))
            throw LinesError(at + "'" + line.id + "' is not an id (lower-case letters, digits and _)");
        if (!ids.insert(line.id).second)
            throw LinesError(at + "the id '" + line.id + "' is used twice");
        if (line.text.empty())
            throw LinesError(at + "'" + line.id + "' has no text");
        std::istringstream words(when);
        std::string kind, extra;
        // Words that are not there leave their strings empty, so the checks below count words by
        // emptiness. "shown Level* Canvas/Complete" fills three; a fourth would land in extra and
        // be refused. Names and paths therefore cannot contain blanks.
        words >> kind >> line.scene >> line.path >> extra;
        if (kind == "scene" && !line.scene.empty() && line.path.empty())
            line.when = When::Scene;
        else if (kind == "shown" && !line.path.empty() && extra.empty())
            line.when = When::Shown;
        else if (kind == "call" && line.scene.empty())
            line.when = When::Call;
        else
            throw LinesError(at + "'" + when + "' is not 'scene NAME', 'shown NAME PATH' or 'call'");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Line> loadLines(const std::string& assetRoot)
{
    const std::string path = assetRoot + "/voice/lines.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LinesError("cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseLines(buffer.str(), path);
}

bool sceneMatches(const std::string& pattern, const std::string& scene)
{
    // Compares only what precedes the star, so "*" alone matches every scene. A scene name shorter
    // than the prefix compares unequal, and a star elsewhere in the pattern is an ordinary
    // character.
    if (!pattern.empty() && pattern.back() == '*')
        return scene.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == scene;
}

} // namespace voice
