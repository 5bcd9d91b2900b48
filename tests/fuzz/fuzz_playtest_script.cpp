// Playtest scripts of arbitrary text: parsing either gives commands or a playtest::ScriptError naming the
// file and line, never a crash or another exception; the commands it gives are in line order and known.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/playtest/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<playtest::Command> commands = playtest::parseScript(text, "fuzz.play");
        int line = 0;
        for (const playtest::Command& c : commands) {
            if (c.line <= line || c.verb.empty()) {
                std::fprintf(stderr, "command '%s' at line %d after line %d\n", c.verb.c_str(), c.line, line);
                std::abort();
            }
            line = c.line;
        }
    } catch (const playtest::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.play:", 0) != 0) {
            std::fprintf(stderr, "a script error that does not name the file and line: %s\n", e.what());
            std::abort();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parseScript threw something other than ScriptError: %s\n", e.what());
        std::abort();
    }
    return 0;
}
