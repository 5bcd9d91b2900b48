#pragma once
// Base64 in the standard alphabet with padding (RFC 4648 section 4), as the picture cache stores it.
//
//   std::string text = media::base64Encode(jpegBytes);
//   if (auto bytes = media::base64Decode(text)) use(*bytes);
//
// Decoding is strict: the length must be a multiple of four, only the alphabet and up to two trailing
// "=" are allowed, no whitespace, and the unused bits of the last character must be zero, so every
// accepted text is exactly what base64Encode gives for its bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace media {

using Bytes = std::vector<std::uint8_t>;

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

// Empty when the text is not valid Base64; `error` (when given) then says why and where.
std::optional<Bytes> base64Decode(std::string_view text, std::string* error = nullptr);

} // namespace media
