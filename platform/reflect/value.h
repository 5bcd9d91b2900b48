#pragma once
// The arguments an operation called by name takes: none, one, or several (up to kMaxArgs), each a number,
// string, bool or object.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.h"

namespace core {
class Object;
}

namespace reflect {

enum class ArgKind { None, Int, Float, String, Bool, Object };

using Value = std::variant<std::monostate, int, float, std::string, bool, core::Ref<core::Object>>;
// The arguments of one call, in order; empty for none.
using Args = std::vector<Value>;
inline constexpr std::size_t kMaxArgs = 5;

// One value as a call's arguments: none for an empty value, else just it.
Args argsOf(const Value& value);

const char* argKindName(ArgKind kind);
ArgKind kindOf(const Value& value);
// Whether a value of this kind can be passed where the operation wants `wanted` (ints widen to floats).
bool accepts(ArgKind wanted, ArgKind given);
std::string describe(const Value& value);
std::string describe(const Args& args); // "(none)", "3", "(3, \"a\", true)"
// What an operation's parameter list takes, for messages: "no argument", "a string", "(an int, a bool)".
std::string describeParams(const std::vector<ArgKind>& params);

} // namespace reflect
