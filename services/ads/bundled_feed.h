#pragma once
// The feeds that ship with the game (assets/feeds/), so that a first start without network shows tiles
// and big adverts instead of empty frames. They have the layout of the downloaded feeds; their picture
// entries are file names beside them ("pictures/truck_wash.png"), read from disk, never from the network.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "services/ads/feed_records.h"
#include "services/ads/panel_table.h"

namespace services {

std::optional<std::vector<MoreGameInfo1>> bundledMoreGames();
std::optional<std::vector<MoreGameInfo>> bundledBigAd(FeedField field, BigAdLayout layout);

// A picture of the bundled feeds by its entry; null (and logged) when the name leaves the feeds folder
// or the file is not a picture.
render::SpriteRef bundledPicture(const std::string& relativeName);

// assets/feeds
std::string bundledFeedFolder();

} // namespace services
