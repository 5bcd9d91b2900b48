#pragma once
// How colour, alpha and sprite tracks reach components that anim does not know. render and ui do not
// depend on anim: whoever knows both registers an adapter (anim's registerTypes does for
// render::SpriteRenderer and ui::Image; tests register their own). Adding an adapter for a type that
// already has one changes nothing, so registration lists may run more than once.
//
//   anim::addColorTarget<ui::Image>([](const ui::Image& i) { return i.color; },
//                                   [](ui::Image& i, core::Color c) { i.setColor(c); });
//   anim::addSpriteTarget<ui::Image>([](ui::Image& i, const std::string& name) { i.setSprite(name); });
//
// A track writes to the first component of its object that has an adapter, in registration order.
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace anim {

struct ColorTarget {
    const void* type = nullptr; // identifies the component type; null: always added
    std::function<core::Component*(core::Object&)> find;
    std::function<core::Color(const core::Component&)> get;
    std::function<void(core::Component&, core::Color)> set;
};
struct SpriteTarget {
    const void* type = nullptr;
    std::function<core::Component*(core::Object&)> find;
    std::function<void(core::Component&, const std::string&)> set;
};

void addColorTarget(ColorTarget target);
void addSpriteTarget(SpriteTarget target);
void clearTargets();

namespace detail {
template <class C>
inline const char typeTag = 0;
}

template <class C>
void addColorTarget(std::function<core::Color(const C&)> get, std::function<void(C&, core::Color)> set)
{
    addColorTarget(ColorTarget{&detail::typeTag<C>, [](core::Object& o) -> core::Component* { return o.getComponent<C>(); },
                               [get](const core::Component& c) { return get(static_cast<const C&>(c)); },
                               [set](core::Component& c, core::Color v) { set(static_cast<C&>(c), v); }});
}
template <class C>
void addSpriteTarget(std::function<void(C&, const std::string&)> set)
{
    addSpriteTarget(SpriteTarget{&detail::typeTag<C>, [](core::Object& o) -> core::Component* { return o.getComponent<C>(); },
                                 [set](core::Component& c, const std::string& s) { set(static_cast<C&>(c), s); }});
}

// The colour target of an object (found on the object itself); false when it has none.
bool readColor(core::Object& object, core::Color& out);
bool writeColor(core::Object& object, core::Color color);
bool writeSprite(core::Object& object, const std::string& sprite);

} // namespace anim
