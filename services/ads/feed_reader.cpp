/*
 * Turns the text of a feed into records in one pass. Both readers hand the text to parseFeed,
 * which refuses it before or after parsing, then walk the selected entries and let fields pull out
 * child values by position. An empty optional means the text was refused, with the reason in
 * error; an empty vector means a readable feed without usable entries. No state is kept between
 * calls.
 */
#include "services/ads/feed_reader.h"

#include <algorithm>
#include <cctype>

#include "platform/media/xml.h"
#include "services/ads/feed_keys.h"

namespace services {
namespace {

// Searches the raw text, since this has to be known before the parser runs. The same words inside
// an XML comment therefore get a feed refused too.
bool declaresDoctype(std::string_view text)
{
    // Case-insensitive search for "<!doctype" or "<!entity".
    auto contains = [&](std::string_view needle) {
        auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
            // tolower is undefined for negative values, which a plain char above 127 can be, hence
            // the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        return it != text.end();
    };
    return contains("<!doctype") || contains("<!entity");
}

std::optional<media::xml::Document> parseFeed(std::string_view text, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<media::xml::Document> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // The size and DOCTYPE checks come before parse, so the parser does not get a text that fails
    // them.
    if (text.size() > kMaxFeedBytes)
        return fail("feed longer than " + std::to_string(kMaxFeedBytes) + " bytes");
    if (declaresDoctype(text))
        return fail("feed declares a DOCTYPE or entities");
    auto doc = media::xml::Document::parse(text);
    if (!doc.ok())
        return fail("feed is not XML: " + doc.error());
    if (!doc.root())
        return fail("feed has no document element");
    return doc;
}

// The first `count` child elements' values, or empty when the entry has fewer.
std::vector<std::string> fields(const media::xml::Element& entry, std::size_t count)
{
    std::vector<std::string> values;
    for (auto child = entry.firstChild(); child && values.size() < count; child = child.nextSibling())
        values.push_back(trimmed(child.text()));
    // All or nothing: asked for 4 values, an entry with 3 children gives an empty vector, while
    // one with 5 gives its first 4. An empty child still counts, as an empty string.
    if (values.size() < count)
        values.clear();
    return values;
}

} // namespace

std::string trimmed(std::string_view text)
{
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::vector<MoreGameInfo1>> readMoreGamesFeed(std::string_view text, std::string* error)
{
    auto doc = parseFeed(text, error);
    if (!doc)
        return std::nullopt;
    std::vector<MoreGameInfo1> games;
    for (const auto& entry : doc->select(keys::kMoreGamesPath)) {
        // Counts accepted records, so skipped entries do not use up the limit.
        if (games.size() == kMaxFeedEntries)
            break;
        auto v = fields(entry, 3);
        if (!v.empty())
            games.push_back({v[0], v[1], v[2]});
    }
    return games;
}

std::optional<std::vector<MoreGameInfo>> readBigAdFeed(std::string_view text, BigAdLayout layout, std::string* error)
{
    auto doc = parseFeed(text, error);
    if (!doc)
        return std::nullopt;
    std::vector<MoreGameInfo> games;
    for (const auto& entry : doc->select(keys::kBigAdPath)) {
        if (games.size() == kMaxFeedEntries)
            break;
        // NameFirst reads name, picture, link, flag; the one picture fills both orientations.
        // PictureFirst reads picture, link, flag, and the picture's text also stands in for the
        // name.
        if (layout == BigAdLayout::NameFirst) {
            if (auto v = fields(entry, 4); !v.empty())
                games.push_back({v[0], v[1], v[1], v[2], v[3]});
        } else if (auto v = fields(entry, 3); !v.empty())
            games.push_back({v[0], v[0], v[0], v[1], v[2]});
    }
    return games;
}

} // namespace services
