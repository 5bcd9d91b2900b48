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
// argument does not fit. Of several operations of that name (overloads), the one the arguments fit best
// runs (reflect::fit). Exceptions are caught and logged.
bool call(core::Component& component, std::string_view op, const Value& arg = {});
bool callWithArgs(core::Component& component, std::string_view op, const Args& args);
// Calls the operation on every component of the object that has it; returns how many did. Logs when
// none has it.
int sendMessage(core::Object& object, std::string_view op, const Value& arg = {});
int sendMessageWithArgs(core::Object& object, std::string_view op, const Args& args);
// Whether some component of the object offers the operation (with any parameters, or taking these
// arguments).
bool hasOperation(const core::Object& object, std::string_view op);
bool hasOperation(const core::Object& object, std::string_view op, const Args& args);

struct Action {
    core::Ref<core::Object> target;
    std::string op;
    Value arg;   // its one argument (a scene file's "arg"), or none
    Args args{}; // several arguments (a scene file's "args": [...]); when given, arg is unused
};

struct Actions {
    std::vector<Action> list;
    void invoke() const; // an empty list does nothing
    bool empty() const { return list.empty(); }
};

// In a scene file: [{"target": "Canvas/Panel", "op": "SetActive", "arg": true}, ...], or "args": [...]
// for an operation of several parameters. Targets and operations are checked once the scene's objects
// exist: an unknown operation, or arguments that no operation of that name takes, fail the load.
template <>
struct FieldCodec<Actions> {
    static constexpr const char* kind = "a list of {\"target\", \"op\", \"arg\"}";
    static void read(Actions& actions, const Json& j, FieldContext& ctx);
    static void remap(Actions& actions, const RemapTable& table);
};

// Parses an argument from a scene file (number, string, bool, or {"object": path}).
void readValue(Value& out, const Json& j, FieldContext& ctx);

} // namespace reflect
