#pragma once
// Reading gettext catalogues (.po files) as msgfmt does: msgid/msgstr pairs with C escapes, strings
// continued on following lines, "#" comments; the header entry (empty msgid), entries marked fuzzy,
// entries with an empty msgstr and plural forms are skipped, so they show the English text.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace i18n {

struct PoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// English text -> translated text. Throws PoError naming the line on a malformed file.
std::map<std::string, std::string> parsePo(std::string_view text, const std::string& fileName);

} // namespace i18n
