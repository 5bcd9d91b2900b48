/*
 * Sorts the values that calls by name carry into kinds, decides which kind fits which parameter,
 * and words both for messages. A value's kind is read from its variant index, so kindOf and
 * describe depend on the order of the alternatives in Value and must change along with it. The
 * list forms build on the single-value ones, and nothing here keeps state.
 */
#include "platform/reflect/value.h"

#include "platform/core/object.h"

namespace reflect {

const char* argKindName(ArgKind kind)
{
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Object: return "an object";
    }
    // The switch has no default, so this is reached only by a number cast to ArgKind that matches
    // no enumerator.
    return "?";
}

ArgKind kindOf(const Value& value)
{
    switch (value.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::String;
    case 4: return ArgKind::Bool;
    case 5: return ArgKind::Object;
    default: return ArgKind::None;
    }
}

bool accepts(ArgKind wanted, ArgKind given)
{
    // An operation without argument ignores one given (as buttons passing a value do); a missing argument
    // takes the type's zero.
    if (wanted == ArgKind::None || given == ArgKind::None)
        return true;
    // Widening goes one way: an int fits a float parameter, but a float does not fit an int one.
    return wanted == given || (wanted == ArgKind::Float && given == ArgKind::Int);
}

std::string describe(const Value& value)
{
    switch (value.index()) {
    case 1: return std::to_string(std::get<int>(value));
    // std::to_string prints six decimals, so 1.5 reads 1.500000.
    case 2: return std::to_string(std::get<float>(value));
    case 3: return "\"" + std::get<std::string>(value) + "\"";
    case 4: return std::get<bool>(value) ? "true" : "false";
    case 5: {
        core::Object* o = std::get<core::Ref<core::Object>>(value).get();
        return o ? o->path() : "(missing object)";
    }
    default: return "(none)";
    }
}

Args argsOf(const Value& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    return {value};
}

std::string describe(const Args& args)
{
    if (args.empty())
        return "(none)";
    if (args.size() == 1)
        return describe(args[0]);
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        out += (i ? ", " : "") + describe(args[i]);
    return out + ")";
}

std::string describeParams(const std::vector<ArgKind>& params)
{
    if (params.size() <= 1)
        return argKindName(params.empty() ? ArgKind::None : params[0]);
    std::string out = "(";
    // The separator becomes a std::string first because + cannot join two plain char pointers.
    for (std::size_t i = 0; i < params.size(); ++i)
        out += std::string(i ? ", " : "") + argKindName(params[i]);
    return out + ")";
}

} // namespace reflect
