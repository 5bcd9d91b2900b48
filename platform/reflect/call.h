#pragma once
// Calling operations by name, and wired actions: editor-set lists of (target object, operation, argument)
// invoked as a whole.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/value.h"

namespace reflect {

// Calls the operation on one component; false (and a log line) when it has no such operation or the
// argument does not fit. Exceptions are caught and logged.
bool call(core::Component& component, std::string_view op, const Value& arg = {});
// Calls the operation on every component of the object that has it; returns how many did. Logs when
// none has it.
int sendMessage(core::Object& object, std::string_view op, const Value& arg = {});
// Whether some component of the object (or of a type that would be added) offers the operation.
bool hasOperation(const core::Object& object, std::string_view op);

struct Action {
    core::Ref<core::Object> target;
    std::string op;
    Value arg;
};

struct Actions {
    std::vector<Action> list;
    void invoke() const; // an empty list does nothing
    bool empty() const { return list.empty(); }
};

// In a scene file: [{"target": "Canvas/Panel", "op": "SetActive", "arg": true}, ...]. Targets and
// operations are checked once the scene's objects exist: an unknown operation fails the load.
template <>
struct FieldCodec<Actions> {
    static constexpr const char* kind = "a list of {\"target\", \"op\", \"arg\"}";
    static void read(Actions& actions, const Json& j, FieldContext& ctx);
    static void remap(Actions& actions, const RemapTable& table);
};

// Parses an argument from a scene file (number, string, bool, or {"object": path}).
void readValue(Value& out, const Json& j, FieldContext& ctx);

} // namespace reflect
