/*
 * Checks the picture code from the outside: synthetic gradients are encoded, their headers read,
 * and the results decoded and compared pixel by pixel. Exact equality is asked of PNG, a small
 * mean difference of the lossy formats. Other cases patch or cut encoded files by byte offset, to
 * show that false sizes and damaged data give an empty picture and an error text. The last one
 * covers moves and empty pictures.
 */
#include "platform/media/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A smooth gradient with an alpha ramp, the kind of content JPEG keeps well.
media::Picture gradient(int width, int height)
{
    media::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the pitch, which is in bytes and need not equal 4 * width.
        std::uint8_t* row = picture.pixels() + y * picture.pitch();
        for (int x = 0; x < width; ++x) {
            // Stays below 255: at width 67 the last column gives 66 * 255 / 67 = 251.
            row[4 * x + 0] = static_cast<std::uint8_t>(x * 255 / width);
            row[4 * x + 1] = static_cast<std::uint8_t>(y * 255 / height);
            row[4 * x + 2] = 128;
            // Alpha is 0 at the top left corner, which the lossless WebP check has to allow for.
            // At 67 x 31 the highest value is 66 + 30 = 96.
            row[4 * x + 3] = static_cast<std::uint8_t>((x + y) % 256);
        }
    }
    return picture;
}

// Average absolute difference per channel value, on the 0 to 255 scale; 0.0 means equal in the
// channels compared. The loops follow a's size, so b must be at least as large. Passing 3 for
// `channels` leaves alpha out.
double meanChannelDifference(const media::Picture& a, const media::Picture& b, int channels)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < channels; ++c)
                sum += std::abs(a.pixels()[y * a.pitch() + 4 * x + c] - b.pixels()[y * b.pitch() + 4 * x + c]);
    return sum / (a.width() * a.height() * channels);
}

// Reads four bytes, highest first, as PNG stores its sizes: 00 01 86 a0 gives 100000. The caller
// makes sure that at + 3 is inside.
std::uint32_t be32(const media::Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(Picture, PngRoundTripIsExactWithAlpha)
{
    const media::Picture original = gradient(67, 31);
    const auto png = media::encodePng(original);
    ASSERT_TRUE(png);
    const auto info = media::readPictureInfo(*png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, media::PictureFormat::png);
    EXPECT_EQ(info->width, 67);
    EXPECT_EQ(info->height, 31);

    const media::Picture decoded = media::decodePicture(*png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded.width(), 67);
    ASSERT_EQ(decoded.height(), 31);
    // All four channels count, so a lost or altered alpha would show as well.
    EXPECT_EQ(meanChannelDifference(original, decoded, 4), 0.0);
}

TEST(Picture, JpegRoundTripKeepsSizeAndLooks)
{
    const media::Picture original = gradient(160, 90);
    const auto fine = media::encodeJpeg(original, 95);
    const auto coarse = media::encodeJpeg(original, 10);
    ASSERT_TRUE(fine);
    ASSERT_TRUE(coarse);
    EXPECT_GT(fine->size(), coarse->size()); // the quality reaches the encoder
    const auto info = media::readPictureInfo(*fine);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, media::PictureFormat::jpeg);
    EXPECT_EQ(info->width, 160);
    EXPECT_EQ(info->height, 90);

    const media::Picture decoded = media::decodePicture(*fine);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded.width(), 160);
    ASSERT_EQ(decoded.height(), 90);
    // Colour only: JPEG drops the alpha ramp, and comparing it would swamp the small colour error.
    EXPECT_LT(meanChannelDifference(original, decoded, 3), 3.0);
    // The original has alpha 0 at this pixel, so 255 can only come from decoding.
    EXPECT_EQ(decoded.pixels()[3], 255); // JPEG has no alpha: opaque
    // Through Base64 as the picture cache keeps it.
    const auto text = media::base64Encode(*media::encodeJpeg(original));
    const auto bytes = media::base64Decode(text);
    ASSERT_TRUE(bytes);
    // Only readability is asked here, as the pixels were compared above.
    EXPECT_TRUE(media::decodePicture(*bytes));
}

TEST(Picture, WebpRoundTripsLosslessExactlyAndLossyCloseWithAlpha)
{
    const media::Picture original = gradient(67, 31);
    const auto lossless = media::encodeWebpLossless(original);
    const auto fine = media::encodeWebp(original, 90);
    const auto coarse = media::encodeWebp(original, 5);
    ASSERT_TRUE(lossless && fine && coarse);
    EXPECT_GT(fine->size(), coarse->size()); // the quality reaches the encoder
    // The coarse file serves the size comparison only.
    for (const auto* bytes : {&*lossless, &*fine}) {
        const auto info = media::readPictureInfo(*bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->format, media::PictureFormat::webp);
        EXPECT_EQ(info->width, 67);
        EXPECT_EQ(info->height, 31);
    }
    const media::Picture exact = media::decodePicture(*lossless);
    ASSERT_TRUE(exact);
    // Fatal checks, because the loop below indexes with 67 and 31 whatever the decoded size is.
    ASSERT_EQ(exact.width(), 67);
    ASSERT_EQ(exact.height(), 31);
    int changed = 0; // lossless where it shows: the encoder may change the colour of a fully clear pixel
    // Counts differing channel values, alpha included, wherever the original alpha is not 0. In
    // this gradient that skips just the corner pixel, leaving 2076 of 2077.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 67; ++x)
            for (int c = 0; c < 4; ++c)
                changed += original.pixels()[y * original.pitch() + 4 * x + 3] != 0 &&
                           original.pixels()[y * original.pitch() + 4 * x + c] !=
                               exact.pixels()[y * exact.pitch() + 4 * x + c];
    EXPECT_EQ(changed, 0);
    const media::Picture close = media::decodePicture(*fine);
    ASSERT_TRUE(close);
    EXPECT_LT(meanChannelDifference(original, close, 3), 4.0);
    // Had alpha come back as 255 everywhere, it would be off by about 207 on average and lift this
    // mean to at least 51.
    EXPECT_LT(meanChannelDifference(original, close, 4), 4.0) << "alpha kept";

    // Cut short anywhere after the header, or its size changed, it reads as no picture, never as garbage.
    for (std::size_t keep : {std::size_t{11}, std::size_t{20}, lossless->size() / 2}) {
        // 11 bytes are too few for the RIFF check, which wants 12. 20 bytes pass it but end right
        // after the first chunk's header. Half the file lacks part of the pixel data.
        const media::Bytes cut(lossless->begin(), lossless->begin() + static_cast<long>(keep));
        std::string error;
        EXPECT_FALSE(media::decodePicture(cut, {}, &error)) << keep;
        EXPECT_FALSE(error.empty()) << keep;
    }
}

TEST(Picture, SizesAboveTheLimitAreRefusedFromTheHeader)
{
    // Tiny files whose headers claim a huge picture: refused before any decoder allocates.
    auto png = *media::encodePng(gradient(2, 2));
    // The offsets follow from 8 bytes of signature and 8 of chunk length and type. The chunk's
    // checksum no longer fits, which does not matter here: the header reader ignores it and the
    // size is refused before libpng runs.
    for (std::size_t i : {16u, 20u}) { // IHDR width, height
        png[i] = 0x00;
        png[i + 1] = 0x01;
        png[i + 2] = 0x86;
        png[i + 3] = 0xa0; // 100000
    }
    auto jpeg = *media::encodeJpeg(gradient(8, 8));
    std::size_t sof = 2;
    // Looks for ff c0, the marker of a baseline frame header, starting after the two bytes of the
    // start marker.
    while (!(jpeg[sof] == 0xff && jpeg[sof + 1] == 0xc0))
        ++sof;
    // After the marker come two bytes of length and one of precision, hence 5 and 7. ea 60 is
    // 60000.
    for (std::size_t i : {sof + 5, sof + 7}) { // height, width: 60000
        jpeg[i] = 0xea;
        jpeg[i + 1] = 0x60;
    }
    // A lossless WebP's header: after "RIFF", size, "WEBPVP8L", chunk size and signature, 14 bits each of
    // width - 1 and height - 1: 16384 x 16384.
    auto webp = *media::encodeWebpLossless(gradient(2, 2));
    // The offsets below hold only if the VP8L chunk comes first.
    ASSERT_EQ(std::string(webp.begin() + 12, webp.begin() + 16), "VP8L");
    // The two 14-bit fields fill the low 28 bits. The top four, alpha flag and version, are kept
    // from byte 24.
    const std::uint32_t claim = 0x3fffu | 0x3fffu << 14 | (webp[24] & 0xf0u) << 24;
    // WebP stores the value lowest byte first.
    for (int i = 0; i < 4; ++i)
        webp[21 + i] = static_cast<std::uint8_t>(claim >> (8 * i));
    for (const auto& bytes : {png, jpeg, webp}) {
        const auto info = media::readPictureInfo(bytes);
        ASSERT_TRUE(info);
        EXPECT_GT(info->width, 4096);
        std::string error;
        EXPECT_FALSE(media::decodePicture(bytes, {}, &error));
        // Finding "limit" in the text tells the size refusal from a decoder's failure.
        EXPECT_NE(error.find("limit"), std::string::npos) << error;
    }
    // Confirms that the patch landed on the width field.
    EXPECT_EQ(be32(png, 16), 100000u);

    const auto small = *media::encodePng(gradient(64, 48));
    // Each dimension is tested alone, one pixel short; a picture exactly as large as the limits is
    // accepted.
    EXPECT_FALSE(media::decodePicture(small, {63, 100}));
    EXPECT_FALSE(media::decodePicture(small, {100, 47}));
    EXPECT_TRUE(media::decodePicture(small, {64, 48}));
}

TEST(Picture, BytesThatAreNotAPngJpegOrWebpAreRefused)
{
    const auto png = *media::encodePng(gradient(40, 40));
    const auto jpeg = *media::encodeJpeg(gradient(40, 40));
    std::size_t sof = 2;
    while (!(jpeg[sof] == 0xff && jpeg[sof + 1] == 0xc0))
        ++sof;
    // The cases stop at different stages. Most fail in the header reader, but the 40-byte PNG has
    // its complete 33-byte signature and IHDR chunk, so it is left to the decoder to refuse.
    const std::vector<media::Bytes> cases{
        {},
        {'h', 'e', 'l', 'l', 'o'},
        media::Bytes(png.begin(), png.begin() + 8),  // signature only
        media::Bytes(png.begin(), png.begin() + 40), // header, no picture data
        media::Bytes(png.begin(), png.begin() + png.size() / 2),
        media::Bytes(jpeg.begin(), jpeg.begin() + sof),                  // cut before the frame header
        media::Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, // formats SDL_image knows, we do not take
        media::Bytes{'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
        media::Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, // a RIFF file of another kind
        media::Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'}, // no image chunk
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string error;
        EXPECT_FALSE(media::decodePicture(cases[i], {}, &error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST(Picture, OwnsItsSurface)
{
    media::Picture a(3, 2);
    ASSERT_TRUE(a);
    // Three pixels of four bytes each.
    EXPECT_EQ(a.pitch(), 12);
    EXPECT_EQ(a.pixels()[0], 0);
    media::Picture b = std::move(a);
    EXPECT_FALSE(a); // NOLINT(bugprone-use-after-move): moved-from is empty by design
    EXPECT_EQ(b.width(), 3);
    // Assigning an empty picture leaves b empty too.
    b = media::Picture();
    EXPECT_FALSE(b);
    EXPECT_FALSE(media::Picture(0, 5));
    // The encoders test for an empty picture before they touch its surface, and return nullopt.
    EXPECT_FALSE(media::encodeJpeg(b));
    EXPECT_FALSE(media::encodePng(b));
}

} // namespace
