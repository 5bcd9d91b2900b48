// Picture decoding of arbitrary bytes: never crashes, never exceeds the size limit, and a decoded
// picture has the size its header announced.
#include "platform/media/picture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const media::PictureLimits limits{1024, 1024};
    const media::Picture picture = media::decodePicture(bytes, limits);
    if (picture) {
        const auto info = media::readPictureInfo(bytes);
        if (!info || picture.width() != info->width || picture.height() != info->height ||
            picture.width() > limits.maxWidth || picture.height() > limits.maxHeight)
            std::abort();
        // The last pixel is readable: the surface really is width x height of RGBA32.
        const std::uint8_t* last =
            picture.pixels() + (picture.height() - 1) * picture.pitch() + 4 * (picture.width() - 1);
        volatile std::uint8_t alpha = last[3];
        (void)alpha;
    }
    return 0;
}
