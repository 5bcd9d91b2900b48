#pragma once
// The one argument an operation called by name may take.
#include <string>
#include <variant>

#include "platform/core/handle.h"

namespace core {
class Object;
}

namespace reflect {

enum class ArgKind { None, Int, Float, String, Bool, Object };

using Value = std::variant<std::monostate, int, float, std::string, bool, core::Ref<core::Object>>;

const char* argKindName(ArgKind kind);
ArgKind kindOf(const Value& value);
// Whether a value of this kind can be passed where the operation wants `wanted` (ints widen to floats).
bool accepts(ArgKind wanted, ArgKind given);
std::string describe(const Value& value);

} // namespace reflect
