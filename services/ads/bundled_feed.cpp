/*
 * Loads the shipped feeds and pictures from the assets folder. Feed text is read up to a size
 * limit and passed to the feed readers; a picture's name is checked before its file is opened and
 * decoded. A feed that cannot be read gives nullopt, while a picture that fails gives a log line
 * as well.
 */
#include "services/ads/bundled_feed.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "services/ads/feed_reader.h"
#include "services/ads/picture_fetch.h"

namespace services {
namespace {

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    // One byte more than allowed is asked for, to tell a full file from one that is too large.
    // With a limit of 10, a 10-byte file reads 10 and passes; a longer one reads 11 and is refused
    // without loading the rest.
    text.resize(maxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        return std::nullopt;
    return text;
}

// Plain names below the feeds folder: letters, digits, "_", "-", "." and "/" between parts, no "..".
bool safeRelativeName(const std::string& name)
{
    // Two dots are refused anywhere, so even "a..b.png" fails. An empty name fails too.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '/';
        if (!ok)
            return false;
    }
    return true;
}

std::string bundledFeedFile(FeedField field)
{
    switch (field) {
    case FeedField::urlXML1: return "bigAdExit.xml";
    case FeedField::urlXML2: return "bigAdPB.xml";
    // Leaves the switch for the shared return below, so a value outside the enum also gets a file
    // name.
    case FeedField::urlXML: break;
    }
    return "bigAd.xml";
}

} // namespace

std::string bundledFeedFolder() { return core::assetRoot() + "/feeds"; }

std::optional<std::vector<MoreGameInfo1>> bundledMoreGames()
{
    auto text = readFile(bundledFeedFolder() + "/mobileGameAd2.xml", kMaxFeedBytes);
    if (!text)
        return std::nullopt;
    return readMoreGamesFeed(*text);
}

std::optional<std::vector<MoreGameInfo>> bundledBigAd(FeedField field, BigAdLayout layout)
{
    auto text = readFile(bundledFeedFolder() + "/" + bundledFeedFile(field), kMaxFeedBytes);
    if (!text)
        return std::nullopt;
    return readBigAdFeed(*text, layout);
}

render::SpriteRef bundledPicture(const std::string& relativeName)
{
    if (!safeRelativeName(relativeName)) {
        core::log("Bundled feed picture \"", relativeName, "\" is not a plain name below the feeds folder");
        return nullptr;
    }
    auto bytes = readFile(bundledFeedFolder() + "/" + relativeName, 4 * 1024 * 1024);
    if (!bytes) {
        core::log("Bundled feed picture \"", relativeName, "\" is missing");
        return nullptr;
    }
    auto out = decodeFeedPicture(*bytes, relativeName, false);
    if (!out.ok)
        core::log("Bundled feed picture \"", relativeName, "\": ", out.error);
    return out.sprite;
}

} // namespace services
