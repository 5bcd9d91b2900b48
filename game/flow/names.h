#pragma once
// Truck-game buttons carry their truck or level number in their name, and locks are remembered under
// keys made of two object names.
#include <optional>
#include <string>
#include <string_view>

namespace core {
class Object;
}

namespace game {

// The name as a decimal integer: optional sign, digits only, within int range. "7" -> 7; "", "7a",
// " 7" -> nothing.
std::optional<int> parseNumber(std::string_view text);

// Coin purchases: the parent's name followed by the object's own name. An object without a parent gives
// its own name alone.
std::string lockKey(const core::Object& lock);

} // namespace game
