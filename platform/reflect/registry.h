#pragma once
// The registry of component types by name. Each module has one explicit registration list
// (`registerTypes()`), called from one place at start-up; nothing registers itself.
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/object.h"
#include "platform/reflect/type.h"

namespace reflect {

const TypeInfo* findType(std::string_view name);
std::vector<std::string> typeNames();

// Registers T under name, describing it with T::describe(Type<T>&) if it has one. Registering T again
// under its name does nothing (module lists may overlap in tests); another type under a name already
// taken throws RegistrationError, which stops the start: scene files could not say which they mean.
template <class T>
const TypeInfo& registerType(std::string name);

class RegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
// "ui::Button" for typeid(ui::Button).
std::string cppTypeName(const std::type_info& type);
[[noreturn]] void failDuplicate(const TypeInfo& existing, const std::type_info& other);

const TypeInfo& addType(std::unique_ptr<TypeInfo> info);

// Adds a component of a registered type by name (what the scene loader does).
core::Component* addComponent(core::Object& object, const TypeInfo& type);

template <class T>
concept Describable = requires(Type<T>& t)
{
    T::describe(t);
};

template <class T>
const TypeInfo& registerType(std::string name)
{
    if (const TypeInfo* existing = findType(name)) {
        if (existing->cppType && *existing->cppType != typeid(T))
            failDuplicate(*existing, typeid(T));
        return *existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = &typeid(T);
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
