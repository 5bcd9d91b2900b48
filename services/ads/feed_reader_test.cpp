// The feed reader and the panel table: what a feed text gives, what makes it a failure, and which keys
// each big advert panel reads and writes.
#include <gtest/gtest.h>

#include "services/ads/feed_keys.h"
#include "services/ads/feed_reader.h"
#include "services/ads/panel_table.h"

namespace services {
namespace {

// The child elements are named differently from entry to entry (a/b/c, then title/pic/url), which
// shows that position alone decides. The second entry also has a line break around its link and a
// fourth child that must not matter.
TEST(FeedReader, MoreGamesTakesFieldsByPositionTrimmedAndDecoded)
{
    const char* feed = R"(<?xml version="1.0"?>
<data>
  <game><a>One</a><b> http://x/1.png </b><c>market://details?id=one&amp;ref=feed</c></game>
  <game><title>Two</title><pic>http://x/2.png</pic><url>
      market://details?id=two
  </url><extra>ignored</extra></game>
  <game><a>Short</a><b>http://x/3.png</b></game>
  <more><data><game><a>Deep</a><b>http://x/4.png</b><c>market://details?id=deep</c></game></data></more>
  <nested><game><a>Not below data</a><b>http://x/5.png</b><c>market://details?id=no</c></game></nested>
</data>)";
    auto games = readMoreGamesFeed(feed);
    ASSERT_TRUE(games);
    // "//data/game": games right below a data element at any depth; the two-child entry is skipped.
    ASSERT_EQ(games->size(), 3u);
    EXPECT_EQ((*games)[0].name, "One");
    EXPECT_EQ((*games)[0].img, "http://x/1.png");
    EXPECT_EQ((*games)[0].link, "market://details?id=one&ref=feed");
    EXPECT_EQ((*games)[1].name, "Two");
    EXPECT_EQ((*games)[1].link, "market://details?id=two");
    EXPECT_EQ((*games)[2].name, "Deep");
}

// Reads one text with both layouts. NameFirst needs four children and so drops the second entry;
// PictureFirst needs three and keeps both.
TEST(FeedReader, BigAdLayoutsByPanel)
{
    const char* feed = R"(<data>
  <game1><n>Name</n><p>http://x/big.jpg</p><l>market://details?id=big</l><s>1</s></game1>
  <game1><n>Three only</n><p>http://x/b.jpg</p><l>market://details?id=b</l></game1>
</data>)";
    auto named = readBigAdFeed(feed, BigAdLayout::NameFirst);
    ASSERT_TRUE(named);
    ASSERT_EQ(named->size(), 1u); // the second entry lacks isAdShow
    EXPECT_EQ((*named)[0].name, "Name");
    EXPECT_EQ((*named)[0].potImg, "http://x/big.jpg");
    EXPECT_EQ((*named)[0].landImg, "http://x/big.jpg");
    EXPECT_EQ((*named)[0].link, "market://details?id=big");
    EXPECT_EQ((*named)[0].isAdShow, "1");

    auto pictureFirst = readBigAdFeed(feed, BigAdLayout::PictureFirst);
    ASSERT_TRUE(pictureFirst);
    ASSERT_EQ(pictureFirst->size(), 2u);
    // The feed is written for the other layout, so the values land in shifted fields: the first
    // child becomes both picture and name, the second the link and the third the flag.
    EXPECT_EQ((*pictureFirst)[0].potImg, "Name");
    EXPECT_EQ((*pictureFirst)[0].name, "Name");
    EXPECT_EQ((*pictureFirst)[0].link, "http://x/big.jpg");
    EXPECT_EQ((*pictureFirst)[1].potImg, "Three only");
    EXPECT_EQ((*pictureFirst)[1].isAdShow, "market://details?id=b");
}

// Separates a refused text, which gives no vector and a reason, from a readable feed that merely
// yields nothing.
TEST(FeedReader, FailuresAndEmptyFeeds)
{
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::size_t entries;
    };
    // The "too long" text is 262144 spaces plus 13 bytes of tags, so it is just over kMaxFeedBytes
    // although it is well-formed. "other root" has a complete entry, but below an element that the
    // path does not match, so it succeeds with 0 entries.
    const Case cases[] = {
        {"plain text", "Service temporarily unavailable", false, 0},
        {"empty body", "", false, 0},
        {"cut short", "<data><game1><n>x</n>", false, 0},
        {"entity bomb", "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><data/>",
         false, 0},
        {"doctype in lower case", "<!doctype data><data/>", false, 0},
        {"too long", "<data>" + std::string(kMaxFeedBytes, ' ') + "</data>", false, 0},
        {"no entries", "<data></data>", true, 0},
        {"other root", "<feed><game1><a>1</a><b>2</b><c>3</c><d>4</d></game1></feed>", true, 0},
        {"undefined entity left as written", "<data><game1><a>&x;</a><b>2</b><c>3</c><d>4</d></game1></data>", true, 1},
    };
    for (const auto& c : cases) {
        std::string why;
        auto games = readBigAdFeed(c.text, BigAdLayout::NameFirst, &why);
        // A feed with 0 entries still has to convert to true here, because the optional is engaged
        // even when its vector is empty.
        EXPECT_EQ(static_cast<bool>(games), c.ok) << c.what;
        if (games)
            EXPECT_EQ(games->size(), c.entries) << c.what;
        else
            EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Builds 74 complete entries, of which 64 must come back. Every entry has its three children and
// the text is under 3 KB, so neither skipping nor the size limit can explain the lower count.
TEST(FeedReader, EntriesAreCapped)
{
    std::string feed = "<data>";
    for (std::size_t i = 0; i < kMaxFeedEntries + 10; ++i)
        feed += "<game><a>n</a><b>i</b><c>l</c></game>";
    feed += "</data>";
    auto games = readMoreGamesFeed(feed);
    ASSERT_TRUE(games);
    EXPECT_EQ(games->size(), kMaxFeedEntries);
}

// Looks up each panel and compares the whole row, so a key swapped between two panels shows up
// under the panel's name.
TEST(PanelTable, EachPanelReadsAndWritesItsOwnKeys)
{
    // picture, flag and link share one type, so the compiler will not notice if two of them trade
    // places in a row below.
    struct Row {
        std::string_view panel;
        FeedField feed;
        BigAdLayout layout;
        std::string_view picture, flag, link;
    };
    using namespace keys;
    // The exit panel and kPanelBig5 are expected to share feed, layout and keys. kPanelNew is the
    // one row here with PictureFirst.
    const Row rows[] = {
        {kPanelGarage, FeedField::urlXML2, BigAdLayout::NameFirst, kBigLoadedImage5, kFirst5, kLinkAd3},
        {kPanelExit, FeedField::urlXML1, BigAdLayout::NameFirst, kBigLoadedImageZ, kFirst2Z, kLinkAd},
        {kPanelBig5, FeedField::urlXML1, BigAdLayout::NameFirst, kBigLoadedImageZ, kFirst2Z, kLinkAd},
        {kPanelNew, FeedField::urlXML, BigAdLayout::PictureFirst, kLoadedImage, kFirst, kLinkAd7},
    };
    for (const auto& r : rows) {
        auto row = bigAdPanel(r.panel);
        ASSERT_TRUE(row) << r.panel;
        EXPECT_EQ(row->feed, r.feed) << r.panel;
        EXPECT_EQ(row->layout, r.layout) << r.panel;
        EXPECT_EQ(row->pictureKey, r.picture) << r.panel;
        EXPECT_EQ(row->flagKey, r.flag) << r.panel;
        EXPECT_EQ(row->linkKey, r.link) << r.panel;
    }
    // Names without a row give an empty result, not a default panel.
    EXPECT_FALSE(bigAdPanel("AdPanel"));
    EXPECT_FALSE(bigAdPanel("adpanelpbbig"));
    // The setting's name cannot be derived from the enumerator's, so the mapping is pinned here
    // for urlXML2.
    EXPECT_EQ(feedSettingPath(FeedField::urlXML2), "feeds.bigAdPB");
}

} // namespace
} // namespace services
