#include "platform/media/base64.h"

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10.
const Vector kRfcVectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};

std::string asString(const media::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Base64, RfcVectorsBothWays)
{
    for (const auto& v : kRfcVectors) {
        EXPECT_EQ(media::base64Encode(v.bytes), v.text);
        const auto decoded = media::base64Decode(v.text);
        ASSERT_TRUE(decoded) << v.text;
        EXPECT_EQ(asString(*decoded), v.bytes);
    }
}

TEST(Base64, EveryByteValueAndEveryTailLengthRoundTrips)
{
    media::Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(media::base64Encode(media::Bytes{0xfb, 0xff, 0xbf}), "+/+/");
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::span<const std::uint8_t> part(all.data() + (256 - length), length);
        const std::string text = media::base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        const auto back = media::base64Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end())) << length;
    }
}

TEST(Base64, BadTextIsAnError)
{
    const std::string cases[] = {
        "Zg=",      // length not a multiple of four
        "Zg",       // padding left out
        "Zm9vY",    // one character too many
        "====",     // padding only
        "Z===",     // three padding characters
        "Zg==Zg==", // padding inside
        "Zm=v",     // padding in the middle of a group
        "Zm9v\n",   // line break
        " Zm9v  ",  // spaces
        "Zm9-",     // URL-safe alphabet
        "Zm9_",     //
        "Zh==",     // unused bits set: not what any encoder writes
        "Zm9=",     //
        std::string("Zm\0v", 4),
        "\xff\xfe\xfd\xfc",
    };
    for (const auto& text : cases) {
        std::string error;
        EXPECT_FALSE(media::base64Decode(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
