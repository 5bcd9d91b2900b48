// Scene-file forms of the particle system's own field types.
#include "platform/anim/clip_codec.h"
#include "platform/anim/particle_system.h"

namespace reflect {
namespace {
// Compares the string with the names one after another, by exact spelling and case. A match writes
// the value and returns; a value that is not a string and a name not in the table both end at the
// same failure, with `out` left as it was.
template <class E, std::size_t N>
void readName(E& out, const Json& j, FieldContext& ctx, const char* kind, const std::pair<const char*, E> (&names)[N])
{
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                out = value;
                return;
            }
    ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
}
} // namespace

void FieldCodec<anim::EmitShape>::read(anim::EmitShape& s, const Json& j, FieldContext& ctx)
{
    using anim::EmitShape;
    static const std::pair<const char*, EmitShape> names[] = {
        {"point", EmitShape::Point}, {"circle", EmitShape::Circle}, {"cone", EmitShape::Cone}, {"box", EmitShape::Box}};
    readName(s, j, ctx, kind, names);
}

void FieldCodec<anim::SimulationSpace>::read(anim::SimulationSpace& s, const Json& j, FieldContext& ctx)
{
    using anim::SimulationSpace;
    static const std::pair<const char*, SimulationSpace> names[] = {{"local", SimulationSpace::Local},
                                                                    {"world", SimulationSpace::World}};
    readName(s, j, ctx, kind, names);
}

void FieldCodec<anim::Burst>::read(anim::Burst& b, const Json& j, FieldContext& ctx)
{
    // The order matters: a key is looked up and its type tested before its value is read. A count
    // of 2.5 fails as it is not an integer, and negative times and counts fail too. The reads
    // below rely on fail not returning.
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0 ||
        !j.contains("count") || !j["count"].is_number_integer() || j["count"].get<int>() < 0)
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    anim::onlyKeys(j, {"time", "count"}, ctx, "burst");
    b.time = j["time"].get<float>();
    b.count = j["count"].get<int>();
}

} // namespace reflect
