/*
 * Keeps every component type by name and picks the operation that a call's arguments fit. Types
 * enter through addType and stay in one map for the life of the program, so pointers and
 * references to a TypeInfo can be kept. For a call, fit scores each overload of the name and
 * TypeInfo::op takes the highest, while overloadsOf words what the name accepts for messages.
 */
#include "platform/reflect/registry.h"

#include <cstdlib>
#include <map>
#include <memory>

#include <cxxabi.h>

namespace reflect {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types()
{
    // Created on first use, so it is ready whenever registration starts. std::less<> allows lookup
    // by string_view without building a string.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> all;
    return all;
}
} // namespace

void detail::addField(TypeInfo& info, std::string name, const char* kind, const FieldPlace& place, const FieldOps* ops)
{
    // All four handlers share one place and one table of functions; each calls its own entry in
    // it.
    info.fields.push_back(FieldInfo{std::move(name), kind, {place, ops}, {place, ops}, {place, ops}, {place, ops}});
}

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

int fit(const OpInfo& op, const Args& args)
{
    if (op.params.size() != args.size()) {
        // Only a single argument is ignored this way; two given to an operation without parameters
        // score 0.
        if (op.params.empty() && args.size() == 1)
            return 1;
        if (op.params.size() == 1 && args.empty())
            return 1;
        return 0;
    }
    // Starts as an exact fit, and one loose argument lowers the whole score to 2. For Scale called
    // with the int 2, the float overload scores 2 and the int overload 3, so the int one runs.
    int score = 3;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ArgKind given = kindOf(args[i]);
        if (given == op.params[i])
            continue;
        if (given == ArgKind::None || accepts(op.params[i], given))
            score = 2;
        else
            return 0;
    }
    return score;
}

const OpInfo* TypeInfo::op(std::string_view opName, const Args& args) const
{
    const OpInfo* best = nullptr;
    int bestScore = 0;
    for (const OpInfo& o : ops) {
        if (o.name != opName)
            continue;
        int score = fit(o, args);
        // Strictly greater, so the first registered wins a tie, and a score of 0 is never chosen.
        if (score > bestScore) {
            best = &o;
            bestScore = score;
        }
    }
    return best;
}

std::string TypeInfo::overloadsOf(std::string_view opName) const
{
    std::vector<std::string> forms;
    for (const OpInfo& o : ops)
        if (o.name == opName)
            forms.push_back(describeParams(o.params));
    std::string out;
    // Three forms a, b, c become "a, b or c".
    for (std::size_t i = 0; i < forms.size(); ++i)
        out += (i == 0 ? "" : i + 1 == forms.size() ? " or " : ", ") + forms[i];
    return out;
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
    // Creates an empty slot for a new name. When the same type is already there, the new info is
    // discarded and the stored one returned.
    auto& slot = types()[info->name];
    if (!slot)
        slot = std::move(info);
    else if (slot->cppType && info->cppType && *slot->cppType != *info->cppType)
        failDuplicate(*slot, *info->cppType);
    return *slot;
}

std::string cppTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(type.name());
}

void failDuplicate(const TypeInfo& existing, const std::type_info& other)
{
    throw RegistrationError("component type '" + existing.name + "' is registered twice, for " +
                            cppTypeName(*existing.cppType) + " and for " + cppTypeName(other) +
                            ": scene files name types by it, so each type needs a name of its own");
}

core::Component* addComponent(core::Object& object, const TypeInfo& type)
{
    return object.addComponent(type.create(), &type, type.hooks);
}

} // namespace reflect
