#pragma once
// The game's languages: every text shown and every voice line is written in English in scenes and code
// (the source key) and looked up here when it is shown. Catalogues are gettext .po files,
// assets/locale/<code>.po, read at start (see po.h); English needs none.
//
//   i18n::setLanguage(i18n::chooseLanguage(flag, i18n::available()));
//   text = i18n::tr("Pick a grade!");   // "¡Elige un curso!" in Spanish; unknown texts come back as given
#include <string>
#include <vector>

namespace i18n {

inline constexpr const char* kSourceLanguage = "en";

// "en" and every catalogue under assetRoot/locale/, sorted ("de", "en", "es").
std::vector<std::string> available(const std::string& assetRoot);
std::vector<std::string> available();

// The language of the locale names gettext reads, in its order: LC_ALL, then LC_MESSAGES, then LANG; the
// first one set decides ("de_DE.UTF-8" -> "de"). "C", "POSIX", a language without a catalogue or none
// set gives English.
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang,
                             const std::vector<std::string>& available);
// The same for this process's environment.
std::string languageOfEnvironment(const std::vector<std::string>& available);

// Loads the catalogue of `code` ("en" clears it). False, with the reason in `error`, when there is none
// or it does not parse: the language stays as it was.
bool setLanguage(const std::string& code, std::string& error);
bool setLanguage(const std::string& code, const std::string& assetRoot, std::string& error);
const std::string& language();

// The text in the current language; the English text itself where the catalogue has none.
const std::string& tr(const std::string& english);
// Bumped each time the language changes, so cached pictures of texts can tell they are stale.
int generation();

} // namespace i18n
