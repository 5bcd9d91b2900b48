/*
 * Reads whole numbers out of object names and joins object names into lock keys.
 */
#include "game/flow/names.h"

#include <charconv>

#include "platform/core/object.h"

namespace game {

std::optional<int> parseNumber(std::string_view text)
{
    // "+-7" keeps its plus and so fails to parse, instead of being read as -7.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1); // from_chars takes '-' but not '+'
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "7a" parses as 7 but stops before the end, so it is refused.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::string lockKey(const core::Object& lock)
{
    return (lock.parent() ? lock.parent()->name() : std::string()) + lock.name();
}

} // namespace game
