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
        const reflect::OpInfo* info = type ? type->op(op) : nullptr;
        if (info && info->arg != reflect::ArgKind::None && reflect::accepts(info->arg, reflect::kindOf(value)))
            return true;
    }
    return false;
}
} // namespace

void invokeWithValue(const reflect::Actions& actions, const reflect::Value& value)
{
    std::vector<reflect::Action> copy = actions.list; // an action may change the widget
    for (const reflect::Action& a : copy) {
        core::Object* target = a.target.get();
        if (!target) {
            core::log("wired action '", a.op, "': its target object is gone");
            continue;
        }
        bool passValue = std::holds_alternative<std::monostate>(a.arg) && takesValue(*target, a.op, value);
        reflect::sendMessage(*target, a.op, passValue ? value : a.arg);
    }
}

} // namespace ui
