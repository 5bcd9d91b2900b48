#pragma once
// Playtest scripts: one command a line, '#' starts a comment, "quoted text" is one argument.
// Parsing checks every line up front, so a typo fails before the game runs.
#include <stdexcept>
#include <string>
#include <vector>

namespace playtest {

struct Command {
    int line = 0;
    std::string verb;              // "wait", "expect pref", "pref set", ...
    std::vector<std::string> args; // after the verb
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the file and line ("menu.play:12: ...").
std::vector<Command> parseScript(const std::string& text, const std::string& fileName);
std::vector<Command> loadScript(const std::string& path);

// The commands and what they take, for --help and error messages.
std::string commandSummary();

} // namespace playtest
