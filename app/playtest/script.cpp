/*
 * Turns the text of a playtest script into a list of checked commands, or throws ScriptError at
 * the first bad line. One static table holds the verbs, the kinds of their arguments and their
 * help; parsing, error messages and the command summary all read it, so they agree on which verbs
 * exist. A line is split into words, matched to a verb, then checked for argument count and kind
 * before it joins the list. No command runs here, and arguments stay strings in the result.
 */
#include "app/playtest/script.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace playtest {
namespace {

// The kind decides what parseScript checks: Number and OptionalNumber must pass isNumber, Bool
// must be exactly true or false, and Name, Text and OptionalText take any word, even an empty
// quoted one. The Optional kinds also don't count towards the required arguments.
enum class Arg { Name, Number, Text, Bool, OptionalNumber, OptionalText };

struct Verb {
    // One word, or two joined by a single space: parseScript cuts at the first space and compares
    // each half with a word of the line.
    const char* name;
    // Matched by position, so optional kinds belong after the required ones; the length of the
    // list is the most arguments the verb takes.
    std::vector<Arg> args;
    // commandSummary indents only the first line, so a continuation line brings its own indent.
    const char* help;
};

// The table is built once, at the first call, and is const after that, so parseScript can hold a
// pointer to an entry while it works on a line.
const std::vector<Verb>& verbs()
{
    static const std::vector<Verb> all{
        {"scene", {Arg::Name}, "scene NAME                    load a scene and run its first frame"},
        {"wait", {Arg::Number}, "wait SECONDS                  advance game time (frames at 60 fps)"},
        {"wait-real", {Arg::Number}, "wait-real SECONDS             advance real time"},
        {"timescale", {Arg::Number}, "timescale FACTOR              set the game's time scale"},
        {"call",
         {Arg::Name, Arg::Name, Arg::OptionalText},
         "call PATH OPERATION [ARG]     call an operation on every component of the object"},
        {"tap",
         {Arg::Name},
         "tap PATH                      press and release at the object's screen point (PATH @X,Y: at\n"
         "                              that point, fractions of the window; also press, release, move)"},
        {"drag",
         {Arg::Name, Arg::Name, Arg::OptionalNumber, Arg::OptionalNumber},
         "drag FROM TO [STEPS] [FINGER] press on one object, move in STEPS frames, release over the other"},
        {"hold", {Arg::Name, Arg::Number}, "hold PATH SECONDS             press, keep pressed, release"},
        {"tap-random",
         {Arg::Number, Arg::Number},
         "tap-random COUNT SEED         COUNT taps at random screen points (a child tapping about): quick, now and then a pause"},
        {"press",
         {Arg::Name, Arg::OptionalNumber},
         "press PATH [FINGER]           press and keep pressed (FINGER 1, 2, ...; default the mouse, 0)"},
        {"release",
         {Arg::Name, Arg::OptionalNumber},
         "release PATH [FINGER]         lift a pointer put down with press, over PATH"},
        {"key",
         {Arg::Name},
         "key NAME                      press and release a key (space, left, right, up, down, escape, return, f1)"},
        {"key-down", {Arg::Name}, "key-down NAME                 press a key and keep it down"},
        {"key-up", {Arg::Name}, "key-up NAME                   release a key"},
        {"pad",
         {Arg::Name},
         "pad BUTTON                    press and release a controller button (a, b, back, start, up, down, left, right)"},
        {"pad-down", {Arg::Name}, "pad-down BUTTON               press a controller button and keep it down"},
        {"pad-up", {Arg::Name}, "pad-up BUTTON                 release a controller button"},
        {"stick",
         {Arg::Number, Arg::Number},
         "stick X Y                     move the controller's left stick (-1..1, y down)"},
        {"expect focus", {Arg::Name}, "expect focus PATH|none        the focus ring is on that object (or nowhere)"},
        {"pref set", {Arg::Name, Arg::Number}, "pref set KEY INT               write an int preference"},
        {"pref set-float", {Arg::Name, Arg::Number}, "pref set-float KEY FLOAT       write a float preference"},
        {"pref set-string", {Arg::Name, Arg::Text}, "pref set-string KEY TEXT       write a string preference"},
        {"pref delete-all", {}, "pref delete-all               delete every preference"},
        {"clock set",
         {Arg::Text},
         "clock set HH:MM:SS            set the device's wall clock (it runs on in real time)"},
        {"expect pref", {Arg::Name, Arg::Text}, "expect pref KEY VALUE         a preference holds VALUE"},
        {"expect scene", {Arg::Name}, "expect scene NAME             the active scene is NAME"},
        {"expect active",
         {Arg::Name, Arg::Bool},
         "expect active PATH true|false the object is (not) active in the hierarchy"},
        {"expect exists", {Arg::Name, Arg::Bool}, "expect exists PATH true|false the object exists (active or not)"},
        {"expect text", {Arg::Name, Arg::Text}, "expect text PATH \"TEXT\"       the object's text reads TEXT"},
        {"expect near",
         {Arg::Name, Arg::Number, Arg::Number, Arg::Number},
         "expect near PATH X Y TOL      the object's world position is within TOL of (X, Y)"},
        {"expect log", {Arg::Text}, "expect log \"TEXT\"             a log line containing TEXT was written"},
        {"expect played", {Arg::Name}, "expect played CLIP            a sound clip was played"},
        {"expect voice",
         {Arg::Name},
         "expect voice ID|none          the spoken cue ID (voice/lines.txt) is speaking now"},
        {"expect sprite",
         {Arg::Name, Arg::Name},
         "expect sprite PATH NAME       the object's sprite renderer shows sprite NAME"},
        {"expect ad",
         {Arg::Name, Arg::Bool},
         "expect ad banner|interstitial true|false  that advert is (not) on screen"},
        {"screenshot",
         {Arg::Name},
         "screenshot PATH               write the current frame as PNG (also mid-drag, between press and release)"},
        // Pointer gestures of the kit: several fingers, rubbing. Distances are canvas units (720 to the
        // screen's height; 100 to a world unit).
        {"move",
         {Arg::Name, Arg::OptionalNumber, Arg::OptionalNumber},
         "move PATH [FINGER] [STEPS]    move a pressed pointer to the object in STEPS frames (default 6)"},
        {"drag-two",
         {Arg::Name, Arg::Name, Arg::Name, Arg::Name, Arg::OptionalNumber},
         "drag-two FROM1 TO1 FROM2 TO2 [STEPS]  fingers 1 and 2 drag at once, frame by frame"},
        {"rub",
         {Arg::Name, Arg::Number, Arg::Number, Arg::OptionalNumber},
         "rub PATH RADIUS TURNS [STEPS] press beside the object, circle it TURNS times (STEPS moves a turn, default 24), release"},
        {"rub-between",
         {Arg::Name, Arg::Name, Arg::Number, Arg::OptionalNumber},
         "rub-between FROM TO PASSES [STEPS]  press on FROM, sweep to TO and back PASSES times (STEPS moves a sweep, default 8), release"},
        // What the kit changes.
        {"expect image",
         {Arg::Name, Arg::Name},
         "expect image PATH NAME        the object's UI image shows sprite NAME"},
        {"expect alpha",
         {Arg::Name, Arg::Number, Arg::OptionalNumber},
         "expect alpha PATH A [TOL]     its visibility group's alpha, else its image's, text's or sprite's colour alpha (TOL 0.01)"},
        {"expect scale",
         {Arg::Name, Arg::Number, Arg::Number, Arg::OptionalNumber},
         "expect scale PATH X Y [TOL]   its local scale (TOL 0.01)"},
        {"expect fill",
         {Arg::Name, Arg::Number, Arg::OptionalNumber},
         "expect fill PATH AMOUNT [TOL] its UI image's fill amount, 0..1 (TOL 0.01)"},
        {"expect interactable",
         {Arg::Name, Arg::Bool},
         "expect interactable PATH true|false  its button, toggle or slider takes presses (and its groups let them through)"},
        {"expect touchable",
         {Arg::Name, Arg::Bool},
         "expect touchable PATH true|false  its visibility groups are interactable and block pointer hits"},
        {"expect opened",
         {Arg::Text},
         "expect opened URL|none        the game opened this URL for the player (none: no URL at all)"},
        {"expect vibrating",
         {Arg::Bool},
         "expect vibrating true|false   the vibration motor is (not) meant to be on now"},
    };
    return all;
}

// Splits a line into words; "quoted text" (with \" and \\ escapes) is one word.
std::vector<std::string> split(const std::string& line, std::string& error)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast keeps bytes above 127 (UTF-8 text) from reaching isspace as negative values,
        // which is undefined behaviour. A carriage return left by a CRLF line end counts as space
        // and is dropped.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Checked only where a word would start, so a#b stays one word and a # inside quotes is
        // text.
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // Whatever follows a backslash is taken literally, so \n gives a plain n. A
                // backslash that ends the line is kept as text, and the quote then counts as
                // unclosed.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                // The caller has to look at error before the words: the empty list returned here
                // would otherwise pass for a blank line.
                error = "unclosed quote";
                return {};
            }
        } else {
            // A quote in the middle of a bare word is an ordinary character and does not hold
            // spaces together.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        // Pushed even when empty, so a pair of quotes with nothing between them counts as an
        // argument.
        words.push_back(word);
    }
    return words;
}

// True when the whole string reads as one double: 1.5 leaves nothing behind, 1.5x leaves the x,
// and "soon" fails at once. A value too large for a double, such as 1e999, fails the read too.
bool isNumber(const std::string& s)
{
    if (s.empty())
        return false;
    std::istringstream in(s);
    double d;
    in >> d;
    return in && in.peek() == std::char_traits<char>::eof();
}

} // namespace

std::vector<Command> parseScript(const std::string& text, const std::string& fileName)
{
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so it is the line number an editor
        // shows, starting at 1.
        ++number;
        // Throws, so it does not return. The code below counts on that when it uses verb after the
        // null check and indexes the arguments after the count check.
        auto fail = [&](const std::string& message) {
            throw ScriptError(fileName + ":" + std::to_string(number) + ": " + message);
        };
        std::string error;
        std::vector<std::string> words = split(line, error);
        if (!error.empty())
            fail(error);
        if (words.empty())
            continue;
        // Two-word verbs first ("expect pref"), then one-word ones.
        const Verb* verb = nullptr;
        std::size_t used = 0;
        // The scan follows table order and stops at the first match. That is unambiguous because
        // no one-word verb is also the first word of a two-word one; a plain "expect" placed early
        // would shadow the rest.
        for (const Verb& v : verbs()) {
            std::string name = v.name;
            std::size_t space = name.find(' ');
            if (space == std::string::npos
                    ? words[0] == name
                    : (words.size() > 1 && words[0] == name.substr(0, space) && words[1] == name.substr(space + 1))) {
                verb = &v;
                used = space == std::string::npos ? 1 : 2;
                break;
            }
        }
        // For expect and pref the second word is part of the verb, so the message shows both, as
        // in 'expect colour'; other lines show only their first word.
        if (!verb)
            fail("unknown command '" + words[0] +
                 (words.size() > 1 && (words[0] == "expect" || words[0] == "pref") ? " " + words[1] : "") +
                 "'; commands are:\n" + commandSummary());
        // The arguments start after the one or two words the verb used. The verb is stored in the
        // table's spelling, with one space even where the script had several.
        Command cmd{number, verb->name, std::vector<std::string>(words.begin() + static_cast<long>(used), words.end())};
        std::size_t required = 0;
        for (Arg a : verb->args)
            if (a != Arg::OptionalNumber && a != Arg::OptionalText)
                ++required;
        // drag requires 2 and lists 4, so five arguments fail with "takes 2-4 argument(s)"; wait
        // has no optional ones and reports just 1.
        if (cmd.args.size() < required || cmd.args.size() > verb->args.size())
            fail("'" + cmd.verb + "' takes " + std::to_string(required) +
                 (required == verb->args.size() ? "" : "-" + std::to_string(verb->args.size())) +
                 " argument(s): " + verb->help);
        for (std::size_t i = 0; i < cmd.args.size(); ++i) {
            // The index stays in range because the count check capped args at the length of the
            // verb's list; optional arguments left out are not visited.
            Arg a = verb->args[i];
            const std::string& v = cmd.args[i];
            if ((a == Arg::Number || a == Arg::OptionalNumber) && !isNumber(v))
                fail("'" + cmd.verb + "': argument " + std::to_string(i + 1) + " must be a number, not '" + v + "'");
            if (a == Arg::Bool && v != "true" && v != "false")
                fail("'" + cmd.verb + "': argument " + std::to_string(i + 1) + " must be true or false, not '" + v +
                     "'");
        }
        int whole = 0;
        // Other verbs get a "0" that parses, so the check below can fail only for pref set, whose
        // second argument the count check has guaranteed.
        const std::string& value = cmd.verb == "pref set" ? cmd.args[1] : std::string("0");
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), whole);
        // isNumber lets 1.5 through, but from_chars stops at the point, so end falls short of the
        // end of the string. A value too big for int sets ec, and a leading + is refused as well.
        if (ec != std::errc() || end != value.data() + value.size())
            fail("'pref set' takes an integer; use 'pref set-float' for '" + cmd.args[1] + "'");
        commands.push_back(std::move(cmd));
    }
    return commands;
}

std::vector<Command> loadScript(const std::string& path)
{
    std::ifstream in(path);
    // No line has been read yet, so this message carries the path alone.
    if (!in)
        throw ScriptError(path + ": cannot open the playtest script");
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the file name, so parse errors begin with path:line.
    return parseScript(text.str(), path);
}

// Lists the verbs in table order; parseScript also appends the result to its unknown command
// error.
std::string commandSummary()
{
    std::string all;
    for (const Verb& v : verbs())
        all += std::string("  ") + v.help + "\n";
    return all;
}

} // namespace playtest
