/*
 * Converts between bytes and Base64 text through a 24-bit group: three bytes on one side, four
 * 6-bit characters on the other. Both public encoders share one routine, while decoding looks
 * characters up in a reverse table built at compile time. The short last group is handled apart in
 * both directions, and decoding stops at the first error.
 */
#include "platform/media/base64.h"

#include <array>

namespace media {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xff;

constexpr std::array<std::uint8_t, 256> makeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    // Characters outside the alphabet keep this marker, which no 6-bit value (0 to 63) can equal.
    table.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kDecode = makeDecodeTable();

std::string encode(const std::uint8_t* in, std::size_t size)
{
    std::string out;
    // Rounds up to whole groups, so 4 bytes give 8 characters. The loops below write exactly this
    // many through o.
    out.resize((size + 2) / 3 * 4);
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    // One byte left gives two characters and "==", two give three and "=". Missing bytes count as
    // zero bits: "f" becomes "Zg==".
    if (const std::size_t rest = size - i; rest > 0) {
        const std::uint32_t v = std::uint32_t(in[i]) << 16 | (rest == 2 ? std::uint32_t(in[i + 1]) << 8 : 0);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::optional<Bytes> fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) { return encode(bytes.data(), bytes.size()); }

std::string base64Encode(std::string_view bytes)
{
    return encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::optional<Bytes> base64Decode(std::string_view text, std::string* error)
{
    if (text.size() % 4 != 0)
        return fail(error, "length " + std::to_string(text.size()) + " is not a multiple of four");
    std::size_t padding = 0;
    // A length that is not zero is at least four here, so looking at the last two characters stays
    // in range.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3 - padding);
    const std::size_t dataChars = text.size() - padding;
    std::uint32_t acc = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // Padding was counted off above, so a "=" met here is in the wrong place and fails like
        // any other foreign character.
        const std::uint8_t v = kDecode[static_cast<unsigned char>(text[i])];
        if (v == kInvalid)
            return fail(error, "character " + std::to_string(static_cast<unsigned char>(text[i])) + " at position " +
                                   std::to_string(i) + " is not Base64");
        acc = acc << 6 | v;
        if (i % 4 == 3) {
            out.push_back(static_cast<std::uint8_t>(acc >> 16));
            out.push_back(static_cast<std::uint8_t>(acc >> 8));
            out.push_back(static_cast<std::uint8_t>(acc));
            acc = 0;
        }
    }
    // The last group: two characters carry one byte (4 bits left over), three carry two (2 bits over).
    if (padding == 2) {
        // "Zg==" gives 25 and 32, so acc is 1632: its low four bits are 0 and the rest is 102, the
        // letter "f". "Zh==" gives 1633 and is refused.
        if (acc & 0xf)
            return fail(error, "unused bits before the padding are not zero");
        out.push_back(static_cast<std::uint8_t>(acc >> 4));
    } else if (padding == 1) {
        if (acc & 0x3)
            return fail(error, "unused bits before the padding are not zero");
        out.push_back(static_cast<std::uint8_t>(acc >> 10));
        out.push_back(static_cast<std::uint8_t>(acc >> 2));
    }
    return out;
}

} // namespace media
