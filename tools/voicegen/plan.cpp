/*
 * Decides which texts are spoken in which language and voice, and writes that decision down as
 * text. plan pairs every line with English and with each catalogue's language, taking the voice
 * from settingsFor. manifest then prints the list in the same order, so a change of wording,
 * voice, speed, pitch or order changes the text that check compares.
 */
#include "tools/voicegen/voicegen.h"

#include <sstream>

namespace voicegen {

VoiceSettings settingsFor(const std::string& language)
{
    // "+f3": espeak-ng's warm female variant; slower than its default 175 words a minute.
    if (language == "es")
        return {"es+f3", 140, 60};
    if (language == "de")
        return {"de+f3", 140, 60};
    // A language without a branch above also ends here and is read by the English voice.
    return {"en-us+f3", 145, 60};
}

std::vector<Utterance> plan(const std::vector<voice::Line>& lines,
                            const std::map<std::string, std::map<std::string, std::string>>& catalogues)
{
    std::vector<Utterance> out;
    for (const voice::Line& line : lines)
        out.push_back({"en", line.id, line.text, settingsFor("en")});
    // The map iterates in key order, so the same input gives the same list on each run.
    for (const auto& [language, table] : catalogues)
        for (const voice::Line& line : lines) {
            // Catalogues are keyed by the English text, so rewording a line without updating its
            // entry stops the run.
            auto it = table.find(line.text);
            if (it == table.end())
                throw Error("locale/" + language + ".po has no translation of the voice line '" + line.id +
                            "': msgid \"" + line.text + "\"");
            out.push_back({language, line.id, it->second, settingsFor(language)});
        }
    return out;
}

std::string manifest(const std::vector<Utterance>& utterances)
{
    std::ostringstream out;
    out << "# Written by tools/voicegen: language, clip, espeak-ng voice, words a minute, pitch, text.\n";
    for (const Utterance& u : utterances) {
        // Tabs part the fields and newlines the records, so both become spaces, in a copy that
        // leaves the spoken text alone.
        std::string text = u.text;
        for (char& c : text)
            if (c == '\t' || c == '\n')
                c = ' ';
        out << u.language << '\t' << u.id << '\t' << u.settings.voice << '\t' << u.settings.wordsPerMinute << '\t'
            << u.settings.pitch << '\t' << text << '\n';
    }
    return out.str();
}

} // namespace voicegen
