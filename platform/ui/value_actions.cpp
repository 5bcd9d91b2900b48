/*
 * Runs a widget's wired actions in list order and decides for each one whether it receives the new
 * value or its own stored arguments.
 */
#include "platform/ui/value_actions.h"

#include "platform/core/log.h"
#include "platform/reflect/type.h"

namespace ui {
namespace {
bool takesValue(const core::Object& target, const std::string& op, const reflect::Value& value)
{
    if (op == "SetActive") // every object's own operation: a toggle shows or hides a panel
        return std::holds_alternative<bool>(value);
    for (const auto& c : target.components()) {
        const reflect::TypeInfo* type = c->typeInfo();
        // The lookup includes the value, and the operation must take exactly one parameter;
        // components without type information are passed over.
        const reflect::OpInfo* info = type ? type->op(op, {value}) : nullptr;
        if (info && info->params.size() == 1)
            return true;
    }
    return false;
}
} // namespace

void invokeWithValue(const reflect::Actions& actions, const reflect::Value& value)
{
    std::vector<reflect::Action> copy = actions.list; // an action may change the widget
    for (const reflect::Action& a : copy) {
        // Looked up per action, because an earlier one may have removed it; the remaining actions
        // still run.
        core::Object* target = a.target.get();
        if (!target) {
            core::log("wired action '", a.op, "': its target object is gone");
            continue;
        }
        // A stored argument wins: with a new value of 0.4, an action wired with 1 still sends 1.
        bool passValue =
            std::holds_alternative<std::monostate>(a.arg) && a.args.empty() && takesValue(*target, a.op, value);
        if (!a.args.empty()) {
            reflect::sendMessageWithArgs(*target, a.op, a.args);
            continue;
        }
        reflect::sendMessage(*target, a.op, passValue ? value : a.arg);
    }
}

} // namespace ui
