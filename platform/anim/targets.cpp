/*
 * Holds two program-wide adapter lists, one for colour and one for sprites, and routes reads and
 * writes through them. Each call walks its list in the order added and stops at the first adapter
 * whose find returns a component, so that order decides which component of an object is used.
 */
#include "platform/anim/targets.h"

#include <vector>

namespace anim {
namespace {
std::vector<ColorTarget>& colorTargets()
{
    static std::vector<ColorTarget> list;
    return list;
}
std::vector<SpriteTarget>& spriteTargets()
{
    static std::vector<SpriteTarget> list;
    return list;
}
} // namespace

namespace {
template <class T>
void addOnce(std::vector<T>& list, T target)
{
    // Works for both adapter kinds, as each has a type tag. A null tag skips the search and is
    // appended even when another null one exists.
    if (target.type)
        for (const T& t : list)
            if (t.type == target.type)
                return;
    list.push_back(std::move(target));
}
} // namespace

void addColorTarget(ColorTarget target) { addOnce(colorTargets(), std::move(target)); }
void addSpriteTarget(SpriteTarget target) { addOnce(spriteTargets(), std::move(target)); }
void clearTargets()
{
    colorTargets().clear();
    spriteTargets().clear();
}

bool readColor(core::Object& object, core::Color& out)
{
    for (const ColorTarget& t : colorTargets())
        if (core::Component* c = t.find(object)) {
            // Written only on a match; otherwise the caller's colour keeps its old value.
            out = t.get(*c);
            return true;
        }
    return false;
}

bool writeColor(core::Object& object, core::Color color)
{
    for (const ColorTarget& t : colorTargets())
        if (core::Component* c = t.find(object)) {
            t.set(*c, color);
            return true;
        }
    return false;
}

bool writeSprite(core::Object& object, const std::string& sprite)
{
    for (const SpriteTarget& t : spriteTargets())
        if (core::Component* c = t.find(object)) {
            t.set(*c, sprite);
            return true;
        }
    return false;
}

} // namespace anim
