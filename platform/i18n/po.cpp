/*
 * Turns the text of a .po catalogue into a map, one line at a time. A keyword line opens a part of
 * an entry, a bare quoted line continues the open part, and finish() stores or drops the entry
 * once the next one begins or the text ends. Reader unescapes the strings and knows the current
 * line number, which parsePo must advance for errors to point at the right place. The first
 * malformed line throws, so a caller gets a whole map or none.
 */
#include "platform/i18n/po.h"

#include <cctype>
#include <optional>

namespace i18n {
namespace {

struct Reader {
    std::string_view text;
    // Only a reference, so the file name has to outlive the Reader.
    const std::string& file;
    int line = 0;

    [[noreturn]] void fail(const std::string& why) const
    {
        throw PoError(file + ":" + std::to_string(line) + ": " + why);
    }

    // The quoted string starting at s[0] == '"', unescaped.
    std::string quoted(std::string_view s) const
    {
        std::string out;
        std::size_t i = 1;
        // Stops at the first quote that is not escaped; an escaped one is consumed together with
        // its backslash, so "a\"b" gives a"b.
        for (; i < s.size() && s[i] != '"'; ++i) {
            char c = s[i];
            if (c != '\\') {
                out += c;
                continue;
            }
            // Steps on to the escaped character, and checks the bound before s[i] is read.
            if (++i >= s.size())
                fail("a backslash at the end of the line");
            switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: fail(std::string("unknown escape \\") + s[i]);
            }
        }
        if (i >= s.size())
            fail("a string without its closing quote");
        for (std::size_t j = i + 1; j < s.size(); ++j)
            if (!std::isspace(static_cast<unsigned char>(s[j])))
                fail("text after the closing quote");
        return out;
    }
};

// Lines are split at \n alone, so this also takes off the \r of a file with Windows line ends. The
// casts matter because isspace is undefined for negative values, which UTF-8 bytes can be where
// char is signed.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::map<std::string, std::string> parsePo(std::string_view text, const std::string& fileName)
{
    Reader r{text, fileName};
    std::map<std::string, std::string> out;
    enum class Part { None, Context, Id, IdPlural, Str, StrPlural };
    Part part = Part::None;
    // Optional, since "not seen yet" differs from "seen but empty": the header has an id that is
    // present and empty.
    std::optional<std::string> id, str;
    bool fuzzy = false, plural = false, context = false;

    // Closes the current entry, and does nothing harmful when there is none. A missing msgstr is
    // an error even for an entry that would be skipped, and a repeated msgid replaces the earlier
    // translation.
    auto finish = [&] {
        if (id && !str)
            r.fail("msgid \"" + *id + "\" has no msgstr");
        if (id && str && !id->empty() && !str->empty() && !fuzzy && !plural && !context)
            out[*id] = *str;
        id.reset();
        str.reset();
        fuzzy = plural = context = false;
        part = Part::None;
    };

    std::size_t pos = 0;
    // With <= a last line without a newline is still read: for a text of 9 characters end becomes
    // 9 and pos 10, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        ++r.line;
        pos = end + 1;

        if (line.empty())
            continue;
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) {
                // The mark stands before the entry it belongs to. Without closing the finished
                // entry first, the flag would drop that one and be reset before its own msgid
                // arrives.
                if (str)
                    finish();
                fuzzy = true;
            }
            continue;
        }
        // Asking for a separator after the word keeps "msgid" from matching "msgid_plural"; the
        // bracket lets "msgstr[0]" through.
        auto keyword = [&](std::string_view k) {
            return line.substr(0, k.size()) == k && line.size() > k.size() &&
                   (line[k.size()] == ' ' || line[k.size()] == '\t' || line[k.size()] == '[');
        };
        std::string_view rest;
        if (keyword("msgctxt")) {
            // A context also precedes its msgid, so the entry before it is closed before the flag
            // is set.
            if (str)
                finish();
            context = true;
            part = Part::Context;
            rest = trim(line.substr(7));
        } else if (keyword("msgid_plural")) {
            if (!id)
                r.fail("msgid_plural without a msgid");
            plural = true;
            part = Part::IdPlural;
            rest = trim(line.substr(12));
        } else if (keyword("msgid")) {
            if (str)
                finish();
            else if (id)
                r.fail("two msgids without a msgstr between them");
            id = std::string();
            part = Part::Id;
            rest = trim(line.substr(5));
        } else if (keyword("msgstr")) {
            if (!id)
                r.fail("msgstr without a msgid");
            rest = trim(line.substr(6));
            if (!rest.empty() && rest.front() == '[') {
                std::size_t close = rest.find(']');
                if (close == std::string_view::npos)
                    r.fail("msgstr[ without its ]");
                rest = trim(rest.substr(close + 1));
                part = Part::StrPlural;
                // Set only so that finish() sees a msgstr; the plural texts themselves are not
                // added to it.
                if (!str)
                    str = std::string();
            } else {
                str = std::string();
                part = Part::Str;
            }
        } else if (line.front() == '"') {
            // Leaves part as it is, so the string is appended to whatever was opened last.
            rest = line;
        } else {
            r.fail("expected msgid, msgstr, a quoted string or a comment, found '" + std::string(line) + "'");
        }
        if (rest.empty() || rest.front() != '"')
            r.fail("expected a quoted string");
        std::string s = r.quoted(rest);
        switch (part) {
        case Part::Id: *id += s; break;
        case Part::Str: *str += s; break;
        case Part::None: r.fail("a string outside any msgid or msgstr");
        default: break; // context and plural texts are read and not used
        }
    }
    // The last entry has no successor to close it.
    finish();
    return out;
}

} // namespace i18n
