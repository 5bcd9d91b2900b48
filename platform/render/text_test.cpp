/*
 * Checks text pictures by their size, pixels and identity, rasterising with the real installed
 * font. Cache hits show as equal pointers and misses as different ones. The first two tests need
 * no Display, because a picture is plain pixels until native() is called; the last makes a
 * headless one to follow a picture through upload and loss.
 */
#include <gtest/gtest.h>

#include "platform/render/display.h"
#include "platform/render/text.h"

TEST(TextTest, PictureGrowsWithTextAndWraps)
{
    auto one = render::renderText("1");
    auto many = render::renderText("1500 coins");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    EXPECT_GT(many->width(), one->width() * 3);
    EXPECT_EQ(many->height(), one->height());
    auto big = render::renderText("1", {.pixelSize = 64});
    // Twice the default 32 pixels; asking for more than 1.5 times the height leaves room for
    // rounding in the font's metrics.
    EXPECT_GT(big->height(), one->height() * 3 / 2);

    const char* sentence = "Drag the wheel onto its outline and let go";
    auto line = render::renderText(sentence);
    auto wrapped = render::renderText(sentence, {.wrapWidthPixels = 200});
    EXPECT_LE(wrapped->width(), 200);
    EXPECT_GE(wrapped->height(), line->height() * 3);
    EXPECT_EQ(render::measureText(sentence).width, line->width());

    // Pixels are white; alpha carries the letters.
    int opaque = 0;
    auto px = one->rgba();
    for (std::size_t i = 0; i < px.size(); i += 4)
        if (px[i + 3] == 255) {
            ++opaque;
            EXPECT_EQ(px[i], 255);
        }
    EXPECT_GT(opaque, 10);
}

TEST(TextTest, CachedByTextAndStyle)
{
    auto a = render::renderText("Play");
    EXPECT_EQ(render::renderText("Play"), a);
    EXPECT_NE(render::renderText("Play", {.style = render::FontStyle::Regular}), a);
    EXPECT_NE(render::renderText("Play!"), a);
    EXPECT_EQ(render::renderText(""), nullptr);
    // `a` still holds the old picture, so the new one cannot get the same address and the
    // comparison below is sound.
    render::clearTextCache();
    EXPECT_NE(render::renderText("Play"), a);
}

// Held once: drawn, a text's pixels are the renderer's; after the renderer is made again (a resize of
// the headless screen) the same text is made again instead of drawing as nothing.
TEST(TextTest, ADrawnTextKeepsOneCopyAndIsMadeAgainForANewRenderer)
{
    render::Display display{{.width = 320, .height = 240, .headless = true}};
    // Makes sure the picture is fresh and still has its pixels, whatever ran before.
    render::clearTextCache();
    const render::TextureRef drawn = render::renderText("Again");
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->rgba().empty());
    // The native() call is what uploads the picture and drops its pixels, so the checks on either
    // side depend on this order.
    ASSERT_TRUE(drawn->native());
    EXPECT_TRUE(drawn->rgba().empty()) << "held twice";
    EXPECT_EQ(render::renderText("Again"), drawn);
    display.resize(400, 300);
    EXPECT_TRUE(drawn->lost());
    const render::TextureRef again = render::renderText("Again");
    ASSERT_TRUE(again);
    EXPECT_NE(again, drawn);
    EXPECT_FALSE(again->lost());
    EXPECT_TRUE(again->native());
}
