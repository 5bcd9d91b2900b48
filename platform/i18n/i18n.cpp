/*
 * Keeps one translation table in memory and swaps it when the language changes. The environment's
 * locale names are matched against the catalogues found on disk to give a code, setLanguage parses
 * that code's catalogue, and tr looks texts up in the result. Table, code and generation counter
 * sit in one process-wide object and change only once a load has succeeded.
 */
#include "platform/i18n/i18n.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/po.h"

namespace i18n {
namespace {

struct State {
    std::string language = kSourceLanguage;
    std::unordered_map<std::string, std::string> table;
    // Goes up on every successful setLanguage, even when the same language is chosen again.
    int generation = 0;
};

State& state()
{
    static State s;
    return s;
}

// The code becomes part of a file path, so only a to z get through: "../de" fails on its dots and
// slashes.
bool validCode(const std::string& code)
{
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

std::vector<std::string> available(const std::string& assetRoot)
{
    std::vector<std::string> codes{kSourceLanguage};
    std::error_code ec;
    // With the error code overload a missing locale folder yields no entries instead of throwing,
    // and the result is just "en".
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot + "/locale", ec)) {
        const std::filesystem::path& p = entry.path();
        // An en.po is passed over because "en" is already in the list.
        if (p.extension() == ".po" && validCode(p.stem().string()) && p.stem() != kSourceLanguage)
            codes.push_back(p.stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<std::string> available() { return available(core::assetRoot()); }

std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang,
                             const std::vector<std::string>& available)
{
    const char* chosen = nullptr;
    // An empty variable counts as unset, but the first filled one decides even if it has no
    // catalogue: LC_ALL=C with LANG=de_DE gives English.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen)
        return kSourceLanguage;
    std::string name = chosen; // language[_territory][.codeset][@modifier]
    std::string code;
    for (char c : name) {
        if (c == '_' || c == '.' || c == '@' || c == '-')
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (std::find(available.begin(), available.end(), code) == available.end())
        return kSourceLanguage; // "C", "POSIX", or a language we have no catalogue for
    return code;
}

std::string languageOfEnvironment(const std::vector<std::string>& available)
{
    return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"), available);
}

bool setLanguage(const std::string& code, std::string& error) { return setLanguage(code, core::assetRoot(), error); }

bool setLanguage(const std::string& code, const std::string& assetRoot, std::string& error)
{
    State& s = state();
    if (code == kSourceLanguage) {
        s.table.clear();
        s.language = code;
        ++s.generation;
        core::log("i18n: language en (the texts as written)");
        return true;
    }
    // Built before the checks because both error messages below quote it.
    std::string list;
    for (const std::string& c : available(assetRoot))
        list += (list.empty() ? "" : ", ") + c;
    if (!validCode(code)) {
        error = "'" + code + "' is not a language code (two letters, like de; have " + list + ")";
        return false;
    }
    const std::string path = assetRoot + "/locale/" + code + ".po";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no catalogue for language '" + code + "' (" + path + "; have " + list + ")";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        // Parsing into a local map first means a PoError leaves the old table untouched.
        std::map<std::string, std::string> entries = parsePo(buffer.str(), path);
        s.table = std::unordered_map<std::string, std::string>(entries.begin(), entries.end());
    } catch (const PoError& e) {
        error = e.what();
        return false;
    }
    s.language = code;
    ++s.generation;
    core::log("i18n: language ", code, " (", s.table.size(), " texts from ", path, ")");
    return true;
}

const std::string& language() { return state().language; }

// Returns a reference to the argument or to a table entry. The entry goes away with the next
// setLanguage, and a temporary argument dies with its statement, so copy the text to keep it.
const std::string& tr(const std::string& english)
{
    const State& s = state();
    if (s.table.empty())
        return english;
    auto it = s.table.find(english);
    return it == s.table.end() ? english : it->second;
}

int generation() { return state().generation; }

} // namespace i18n
