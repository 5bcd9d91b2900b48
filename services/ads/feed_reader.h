#pragma once
// Reading the cross-promotion feeds: XML text in, entry records out. Pure functions (no network, no
// engine), so that the fuzz target and the tests reach them directly.
//
//   std::string why;
//   auto games = services::readMoreGamesFeed(body, &why);   // entries of "//data/game"
//   if (!games) core::log("Error: ", why);
//
// A text that is not XML, or that declares a DOCTYPE (feeds have no use for one; it is how entity bombs
// come), is a failure. Fields are taken by position among an entry's child elements; an entry with fewer
// children than its layout reads is skipped. Values are trimmed, entity-decoded text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/feed_records.h"
#include "services/ads/panel_table.h"

namespace services {

// A feed larger than this is not read (and net downloads of feeds stop there).
inline constexpr std::size_t kMaxFeedBytes = 256 * 1024;
// At most this many entries are taken from one feed.
inline constexpr std::size_t kMaxFeedEntries = 64;

std::optional<std::vector<MoreGameInfo1>> readMoreGamesFeed(std::string_view text, std::string* error = nullptr);
std::optional<std::vector<MoreGameInfo>> readBigAdFeed(std::string_view text, BigAdLayout layout,
                                                       std::string* error = nullptr);

// Trimmed of ASCII white space at both ends.
std::string trimmed(std::string_view text);

} // namespace services
