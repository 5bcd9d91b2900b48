/*
 * Turns an operation name and arguments into calls on an object's components, and loads and checks
 * lists of such calls from scene JSON. Single-argument entry points wrap their value with argsOf
 * and pass it to the WithArgs forms, so lookup and logging happen in one place. A list goes
 * through FieldCodec::read, which resolves targets and checks operations, and later through
 * Actions::invoke, which sends each entry with sendMessageWithArgs. The built-in operation is
 * tested before any component, both when calling and when checking.
 */
#include "platform/reflect/call.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/reflect/suggest.h"
#include "platform/reflect/type.h"

namespace reflect {
namespace {
// Operations every object answers, whatever its components (as a scene's "SetActive" wiring needs).
bool callBuiltin(core::Object& object, std::string_view op, const Value& arg)
{
    if (op == "SetActive") {
        // Anything but a bool true, including an empty value, deactivates the object.
        object.setActive(std::holds_alternative<bool>(arg) && std::get<bool>(arg));
        return true;
    }
    return false;
}

// Must accept the same names as callBuiltin, or the load check and the call would disagree.
bool isBuiltin(std::string_view op) { return op == "SetActive"; }
} // namespace

bool call(core::Component& component, std::string_view op, const Value& arg)
{
    return callWithArgs(component, op, argsOf(arg));
}

bool callWithArgs(core::Component& component, std::string_view op, const Args& args)
{
    // The lookup by name alone comes first, so that an unknown name and arguments that fit no
    // overload get different log lines.
    const TypeInfo* type = component.typeInfo();
    if (!type || !type->op(op)) {
        core::log(component.object().path(), ": ", component.typeName(), " has no operation '", op, "'");
        return false;
    }
    const OpInfo* info = type->op(op, args);
    if (!info) {
        core::log(component.object().path(), ": ", component.typeName(), ".", op, " takes ", type->overloadsOf(op),
                  ", not ", describe(args));
        return false;
    }
    // The result of the guarded call is not looked at: true means that a matching operation was
    // started, even if it threw.
    core::World::guarded(component, op, [&] { info->invoke(component, args); });
    return true;
}

int sendMessage(core::Object& object, std::string_view op, const Value& arg)
{
    return sendMessageWithArgs(object, op, argsOf(arg));
}

int sendMessageWithArgs(core::Object& object, std::string_view op, const Args& args)
{
    // A built-in counts as one call and ends the search, so a component's own operation of that
    // name is not reached from here. Only the first argument is passed on.
    if (callBuiltin(object, op, args.empty() ? Value() : args[0]))
        return 1;
    int called = 0;
    // Copy the handles: an operation may add or remove components.
    std::vector<core::Ref<core::Component>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        // Each handle is looked up again at its turn, since an earlier call may have destroyed the
        // component. Those without the name are skipped here to keep callWithArgs from logging
        // each of them; one that has the name but rejects the arguments is logged and not counted.
        core::Component* c = ref.get();
        if (!c || !c->typeInfo() || !c->typeInfo()->op(op))
            continue;
        if (callWithArgs(*c, op, args))
            ++called;
    }
    if (called == 0)
        core::log(object.path(), ": no component has operation '", op, "'");
    return called;
}

bool hasOperation(const core::Object& object, std::string_view op, const Args& args)
{
    if (isBuiltin(op))
        return true;
    for (const auto& c : object.components())
        if (c->typeInfo() && c->typeInfo()->op(op, args))
            return true;
    return false;
}

// Candidates for the spelling hint when a load fails. A name appears once per overload, so it can
// repeat.
std::vector<std::string> operationNames(const core::Object& object)
{
    std::vector<std::string> names{"SetActive"};
    for (const auto& c : object.components())
        if (const TypeInfo* t = c->typeInfo())
            for (const OpInfo& o : t->ops)
                names.push_back(o.name);
    return names;
}

// Builds the text for a load error, such as "A.Op takes ...; B.Op takes ..." when two components
// offer the name; empty when none does.
std::string operationForms(const core::Object& object, std::string_view op)
{
    std::string forms;
    for (const auto& c : object.components())
        if (const TypeInfo* t = c->typeInfo(); t && t->op(op))
            forms += (forms.empty() ? "" : "; ") + t->name + "." + std::string(op) + " takes " + t->overloadsOf(op);
    return forms;
}

bool hasOperation(const core::Object& object, std::string_view op)
{
    if (isBuiltin(op))
        return true;
    for (const auto& c : object.components())
        if (c->typeInfo() && c->typeInfo()->op(op))
            return true;
    return false;
}

void Actions::invoke() const
{
    // Copy: an action may change the component that owns this list.
    std::vector<Action> copy = list;
    for (const Action& a : copy) {
        // Looked up at its turn, so a target destroyed by an earlier action is logged and the rest
        // still run.
        core::Object* target = a.target.get();
        if (!target) {
            core::log("wired action '", a.op, "': its target object is gone");
            continue;
        }
        sendMessageWithArgs(*target, a.op, a.args.empty() ? argsOf(a.arg) : a.args);
    }
}

void readValue(Value& out, const Json& j, FieldContext& ctx)
{
    // The integer test must precede the general number test, which integers pass too: 3 becomes an
    // int, 3.0 a float.
    if (j.is_null())
        out = std::monostate{};
    else if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int>();
    else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        // Holds an empty reference until the path is resolved. The callback writes through the
        // address of out, so the value must stay where it is until then.
        out = core::Ref<core::Object>();
        Value* slot = &out;
        ctx.resolveObject(j["object"].get<std::string>(),
                          [slot](core::Object* o) { *slot = core::Ref<core::Object>(o); });
    } else
        ctx.fail("expected an argument (number, string, bool or {\"object\": path}), found " + j.dump());
}

void FieldCodec<Actions>::read(Actions& actions, const Json& j, FieldContext& ctx)
{
    if (!j.is_array())
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    actions.list.clear();
    // Sized once, before any entry is read: the callbacks below keep references to the entries and
    // their arguments, which growing the list would invalidate.
    actions.list.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        Action& action = actions.list[i];
        if (!item.is_object() || !item.contains("target") || !item["target"].is_string() || !item.contains("op") ||
            !item["op"].is_string())
            ctx.fail("action " + std::to_string(i) +
                     ": expected {\"target\": path, \"op\": name, \"arg\": value}, found " + item.dump());
        action.op = item["op"].get<std::string>();
        if (item.contains("arg") && item.contains("args"))
            ctx.fail("action " + std::to_string(i) + ": give either \"arg\" (one) or \"args\" (a list), not both");
        if (item.contains("arg"))
            readValue(action.arg, item["arg"], ctx);
        if (item.contains("args")) {
            const Json& list = item["args"];
            if (!list.is_array() || list.size() > kMaxArgs)
                ctx.fail("action " + std::to_string(i) + ": \"args\" must be a list of at most " +
                         std::to_string(kMaxArgs) + " arguments, found " + list.dump());
            // Sized up front for the same reason, as readValue may keep a pointer to each element.
            // An empty list leaves args empty, which then reads as if "args" were not given.
            action.args.resize(list.size());
            for (std::size_t k = 0; k < list.size(); ++k)
                readValue(action.args[k], list[k], ctx);
        }
        std::string path = item["target"].get<std::string>();
        // The path and index are captured by value because they end with this loop pass; the
        // action and ctx are captured by reference and must outlive the callback.
        ctx.resolveObject(path, [&action, &ctx, path, i](core::Object* o) {
            action.target = o;
            // Operations are checked once the target's components exist, so a typo fails the load.
            if (!hasOperation(*o, action.op))
                ctx.fail("action " + std::to_string(i) + ": no component of '" + path + "' has operation '" +
                         action.op + "'" + didYouMean(action.op, operationNames(*o)));
            // The same choice between arg and args as in Actions::invoke, so the load checks what
            // will be sent.
            const Args args = action.args.empty() ? argsOf(action.arg) : action.args;
            if (!hasOperation(*o, action.op, args))
                ctx.fail("action " + std::to_string(i) + ": '" + action.op + "' on '" + path + "' cannot take " +
                         describe(args) + " (" + operationForms(*o, action.op) + ")");
        });
    }
}

// Passes every object reference in the list through the table: the targets, and those arguments
// that hold a reference. Other values stay as they are.
void FieldCodec<Actions>::remap(Actions& actions, const RemapTable& table)
{
    for (Action& a : actions.list) {
        FieldCodec<core::Ref<core::Object>>::remap(a.target, table);
        if (auto* ref = std::get_if<core::Ref<core::Object>>(&a.arg))
            FieldCodec<core::Ref<core::Object>>::remap(*ref, table);
        for (Value& v : a.args)
            if (auto* ref = std::get_if<core::Ref<core::Object>>(&v))
                FieldCodec<core::Ref<core::Object>>::remap(*ref, table);
    }
}

} // namespace reflect
