/*
 * Decides whether a URL may be opened, and opens or records it. checkUrl gives the verdict,
 * reading the allowed schemes from the settings when it gets that far, and openUrl acts on it: it
 * logs a refusal, records the URL when headless, or passes it to SDL when live. The tests on
 * length and bytes come first, so the later steps work on a bounded string of printable ASCII.
 */
#include "platform/device/url.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"

namespace device {
namespace {

std::vector<std::string> opened_;

// Schemes that run code or read local files: a settings typo must not open them to feed links.
constexpr std::array<std::string_view, 6> kNeverAllowed = {"file",     "javascript", "data",
                                                           "vbscript", "intent",     "content"};

std::string lowered(std::string_view text)
{
    std::string out(text);
    // Changes A to Z only, whatever the locale: 'H' (72) becomes 'h' (104).
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeChar(char c) { return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// Expects a scheme already in lower case. The fixed refusals come first, so no setting can lift
// them. An empty array in the settings allows nothing; the default applies when the list is
// missing or of the wrong type.
bool schemeAllowed(const std::string& scheme)
{
    if (std::find(kNeverAllowed.begin(), kNeverAllowed.end(), scheme) != kNeverAllowed.end())
        return false;
    static const std::vector<std::string> kDefault = {"http", "https", "market", "itms-apps"};
    for (const std::string& allowed : settingStrings("allowedUrlSchemes", kDefault))
        if (lowered(allowed) == scheme)
            return true;
    return false;
}

} // namespace

UrlCheck checkUrl(std::string_view url)
{
    if (url.empty())
        return UrlCheck::Empty;
    if (url.size() > kMaxUrlLength)
        return UrlCheck::TooLong;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        // The range also keeps out a zero byte, which would cut the text short where openUrl hands
        // SDL a C string.
        if (b <= 0x20 || b >= 0x7f)
            return UrlCheck::BadCharacter;
    }
    // RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) followed by ':'.
    std::size_t colon = 0;
    while (colon < url.size() && isSchemeChar(url[colon]))
        ++colon;
    // Covers nothing before the colon, no colon at all, another character in its place
    // ("example.com/page" stops at the slash), and a first character that is a digit or sign.
    if (colon == 0 || colon == url.size() || url[colon] != ':' || !isAlpha(url[0]))
        return UrlCheck::NoScheme;
    const std::string scheme = lowered(url.substr(0, colon));
    if (!schemeAllowed(scheme))
        return UrlCheck::SchemeNotAllowed;
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
            return UrlCheck::MissingHost;
    } else if (rest.empty()) {
        return UrlCheck::NothingAfterScheme;
    }
    return UrlCheck::Allowed;
}

const char* describe(UrlCheck check)
{
    switch (check) {
    case UrlCheck::Allowed: return "allowed";
    case UrlCheck::Empty: return "empty";
    case UrlCheck::TooLong: return "too long";
    case UrlCheck::BadCharacter: return "has a space, control or non-ASCII character";
    case UrlCheck::NoScheme: return "has no scheme";
    case UrlCheck::SchemeNotAllowed: return "scheme not allowed";
    case UrlCheck::MissingHost: return "has no host";
    case UrlCheck::NothingAfterScheme: return "has nothing after the scheme";
    }
    return "?";
}

bool openUrl(std::string_view url)
{
    const UrlCheck check = checkUrl(url);
    if (check != UrlCheck::Allowed) {
        // Quoted, cut short and with odd bytes masked: the text may come from a feed.
        std::string shown(url.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                c = '?';
        core::log("Open URL refused (", describe(check), "): \"", shown, url.size() > 200 ? "...\"" : "\"");
        return false;
    }
    if (mode() == Mode::Headless) {
        opened_.emplace_back(url);
        core::log("Open URL (headless, not opened): ", url);
        return true;
    }
    // SDL needs a terminated string, which a view does not promise.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        core::log("Open URL failed: ", text, ": ", SDL_GetError());
        return false;
    }
    core::log("Open URL: ", text);
    return true;
}

// A reference to the live list: later calls change it, so copy it to keep a snapshot.
const std::vector<std::string>& openedUrls() { return opened_; }

void clearOpenedUrls() { opened_.clear(); }

} // namespace device
