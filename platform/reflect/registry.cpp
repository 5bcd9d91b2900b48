#include "platform/reflect/registry.h"

#include <map>

namespace reflect {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types()
{
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> all;
    return all;
}
} // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const
{
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const
{
    for (const OpInfo& o : ops)
        if (o.name == opName)
            return &o;
    return nullptr;
}

const TypeInfo* findType(std::string_view name)
{
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second.get();
}

std::vector<std::string> typeNames()
{
    std::vector<std::string> names;
    for (const auto& [name, info] : types())
        names.push_back(name);
    return names;
}

const TypeInfo& addType(std::unique_ptr<TypeInfo> info)
{
    auto& slot = types()[info->name];
    if (!slot)
        slot = std::move(info);
    return *slot;
}

core::Component* addComponent(core::Object& object, const TypeInfo& type)
{
    return object.addComponent(type.create(), &type, type.hooks);
}

} // namespace reflect
