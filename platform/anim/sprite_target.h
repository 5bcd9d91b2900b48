#pragma once
// How sprite tracks reach components that anim does not know: an adapter per type (anim's registerTypes
// adds render::SpriteRenderer and ui::Image; tests add their own). Adding one for a type that already has
// one changes nothing. Colour and alpha tracks go through tween's colour targets (color_target.h).
//
//   anim::addSpriteTarget<ui::Image>([](ui::Image& i, const std::string& name) { i.setSprite(name); });
//
// A track writes to the first component of its object that has an adapter, in registration order.
#include <functional>
#include <string>

#include "platform/core/object.h"

namespace anim {

struct SpriteTarget {
    const void* type = nullptr; // identifies the component type; null: always added
    std::function<core::Component*(core::Object&)> find;
    std::function<void(core::Component&, const std::string&)> set;
};

void addSpriteTarget(SpriteTarget target);
void clearSpriteTargets();

namespace detail {
template <class C>
inline const char typeTag = 0;
}

template <class C>
void addSpriteTarget(std::function<void(C&, const std::string&)> set)
{
    addSpriteTarget(SpriteTarget{&detail::typeTag<C>,
                                 [](core::Object& o) -> core::Component* { return o.getComponent<C>(); },
                                 [set](core::Component& c, const std::string& s) { set(static_cast<C&>(c), s); }});
}

// False when the object has no sprite target.
bool writeSprite(core::Object& object, const std::string& sprite);

} // namespace anim
