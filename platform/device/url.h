#pragma once
// Opening a web page or a store page for the player.
//
//   device::openUrl(device::setting("store.detailsPrefix") + device::packageId());
//
// Only the schemes in settings.json "allowedUrlSchemes" (default http, https, market, itms-apps) are
// opened; file:, javascript:, data:, vbscript:, intent: and content: never are, whatever the settings say.
// Schemes compare without case ("HTTPS://..." is https). A URL with spaces, control or non-ASCII bytes is
// refused (links arrive percent-encoded), as is an http(s) URL without a host. Refusals are logged.
//
// Live (a window): the URL goes to SDL_OpenURL, which starts the system's opener directly, never through
// a shell. Headless (tests, playtests, CI): the URL is only recorded in openedUrls().
#include <string>
#include <string_view>
#include <vector>

namespace device {

enum class UrlCheck {
    Allowed,
    Empty,
    TooLong,      // over kMaxUrlLength bytes
    BadCharacter, // space, control or non-ASCII byte
    NoScheme,     // relative, or no "scheme:" at the start
    SchemeNotAllowed,
    MissingHost, // http(s) without "//host"
    NothingAfterScheme,
};

inline constexpr std::size_t kMaxUrlLength = 4096;

UrlCheck checkUrl(std::string_view url);
const char* describe(UrlCheck check);

// True when the URL was allowed and handed on (or recorded headless).
bool openUrl(std::string_view url);

// Every URL openUrl() let through while headless, oldest first.
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

} // namespace device
