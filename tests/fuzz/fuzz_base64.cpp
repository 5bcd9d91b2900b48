// Base64 decoding of arbitrary text: never crashes, and whatever it accepts is exactly the encoding of
// what it returns (the decoder is strict); encoding arbitrary bytes always decodes back.
#include "platform/media/base64.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = media::base64Decode(text)) {
        if (media::base64Encode(*bytes) != text)
            std::abort();
    }
    const auto back = media::base64Decode(media::base64Encode(std::span(data, size)));
    if (!back || back->size() != size || !std::equal(back->begin(), back->end(), data))
        std::abort();
    return 0;
}
