// The cross-promotion feed reader on arbitrary text: never crashes, and whatever it accepts holds at most
// the capped number of entries, each with trimmed values (the reader trims; a value never starts or ends
// with white space).
#include "services/ads/feed_reader.h"

#include <cctype>
#include <cstdlib>

namespace {

bool trimmedValue(const std::string& v)
{
    return v.empty() || (!std::isspace(static_cast<unsigned char>(v.front())) &&
                         !std::isspace(static_cast<unsigned char>(v.back())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto games = services::readMoreGamesFeed(text)) {
        if (games->size() > services::kMaxFeedEntries)
            std::abort();
        for (const auto& g : *games)
            if (!trimmedValue(g.name) || !trimmedValue(g.img) || !trimmedValue(g.link))
                std::abort();
    }
    for (auto layout : {services::BigAdLayout::NameFirst, services::BigAdLayout::PictureFirst})
        if (auto games = services::readBigAdFeed(text, layout)) {
            if (games->size() > services::kMaxFeedEntries)
                std::abort();
            for (const auto& g : *games)
                if (!trimmedValue(g.potImg) || !trimmedValue(g.link) || g.potImg != g.landImg)
                    std::abort();
        }
    return 0;
}
