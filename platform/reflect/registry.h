#pragma once
// The registry of component types by name. Each module has one explicit registration list
// (`registerTypes()`), called from one place at start-up; nothing registers itself.
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/reflect/type.h"

namespace reflect {

const TypeInfo* findType(std::string_view name);
std::vector<std::string> typeNames();

// Registers T under name, describing it with T::describe(Type<T>&) if it has one. Registering the same
// name twice keeps the first (module lists may overlap in tests).
template <class T>
const TypeInfo& registerType(std::string name);

const TypeInfo& addType(std::unique_ptr<TypeInfo> info);

// Adds a component of a registered type by name (what the scene loader does).
core::Component* addComponent(core::Object& object, const TypeInfo& type);

template <class T>
concept Describable = requires(Type<T>& t) { T::describe(t); };

template <class T>
const TypeInfo& registerType(std::string name)
{
    if (const TypeInfo* existing = findType(name))
        return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->hooks = core::Component::hooksOf<T>();
    info->create = [] { return std::unique_ptr<core::Component>(new T()); };
    if constexpr (Describable<T>) {
        Type<T> builder(*info);
        T::describe(builder);
    }
    const TypeInfo& stored = addType(std::move(info));
    core::TypeSlot<T>::info = &stored;
    return stored;
}

} // namespace reflect
