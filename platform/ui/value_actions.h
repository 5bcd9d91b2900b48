#pragma once
// Wired actions of a widget whose value changed: an action that names no argument receives the new value
// when its operation takes one of that kind (a slider feeding a volume); the others run as written.
#include "platform/reflect/call.h"

namespace ui {

void invokeWithValue(const reflect::Actions& actions, const reflect::Value& value);

} // namespace ui
