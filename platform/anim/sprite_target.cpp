/*
 * Keeps one program-wide list of sprite adapters and sends a sprite name to the first adapter, in
 * the order added, whose find returns a component of the object.
 */
#include "platform/anim/sprite_target.h"

#include <vector>

namespace anim {
namespace {
std::vector<SpriteTarget>& spriteTargets()
{
    static std::vector<SpriteTarget> list;
    return list;
}
} // namespace

void addSpriteTarget(SpriteTarget target)
{
    // Linear search by type address; the earlier adapter stays and the new one is dropped.
    if (target.type)
        for (const SpriteTarget& t : spriteTargets())
            if (t.type == target.type)
                return;
    spriteTargets().push_back(std::move(target));
}

void clearSpriteTargets() { spriteTargets().clear(); }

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
