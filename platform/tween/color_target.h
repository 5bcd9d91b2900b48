#pragma once
// The one way fades, colour tweens and animation colour tracks reach whatever draws an object: an adapter
// per component type, registered once. anim::registerTypes registers the engine's own: UI images and
// texts, sprite and mesh renderers, waving meshes, particle systems and visibility groups.
//
//   tween::addColorTarget<render::SpriteRenderer>([](const render::SpriteRenderer& r) { return r.color; },
//                                                 [](render::SpriteRenderer& r, core::Color c) { r.color = c; });
//   tween::addColorTarget<ui::Graphic>([](const ui::Graphic& g) { return g.color; },
//                                      [](ui::Graphic& g, core::Color c) { g.color = c; },
//                                      [](const ui::Graphic& g) { return g.rendererAlpha(); },   // fades
//                                      [](ui::Graphic& g, float a) { g.setRendererAlpha(a); });
//   tween::fadeTo(image, 0, 1);                     // drives the alpha through the adapter
//   tween::writeColor(sprite, core::Color{1, 0, 0, 1});
//
// Two channels: the colour (colour tweens, colour and alpha tracks of clips) and the alpha that fades
// drive. Given only the colour pair, the fade alpha is the colour's alpha. A type with only an alpha (a
// visibility group) gives color = {1, 1, 1, alpha} and setColor sets the alpha from c.a.
// Every alpha written through a target is kept in 0..1 (an overshooting curve cannot make it 1.2).
//
// An object's target is the first adapter, in registration order, whose type the object has: register
// the more specific drawing types first. Registering a type again changes nothing, so registration lists
// may run more than once.
#include <functional>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tween {

// A component with an adapter, found on an object. Empty (false) when there is none. Holds a plain
// pointer: use it at once, keep the component's handle for later.
class ColorTarget {
public:
    ColorTarget() = default;
    ColorTarget(core::Component* component, int adapter) : component_(component), adapter_(adapter) {}
    explicit operator bool() const { return component_ != nullptr; }
    core::Component* component() const { return component_; }
    int adapter() const { return adapter_; }

    core::Color color() const;
    void setColor(core::Color c) const; // alpha clamped to 0..1
    float alpha() const;                // the fade alpha
    void setAlpha(float a) const;       // clamped to 0..1

private:
    core::Component* component_ = nullptr;
    int adapter_ = -1;
};

// The object's target (see above), or exactly this component's (empty if its type has no adapter).
ColorTarget colorTarget(const core::Object& object);
ColorTarget colorTarget(core::Component& component);

// Shortcuts on an object's target; false (nothing read or written) when it has none.
bool readColor(const core::Object& object, core::Color& out);
bool writeColor(core::Object& object, core::Color color);
bool readAlpha(const core::Object& object, float& out);
bool writeAlpha(core::Object& object, float alpha);

namespace detail {
struct Adapter {
    const void* type = nullptr;
    std::function<core::Component*(const core::Object&)> find;
    std::function<bool(const core::Component&)> is;
    std::function<core::Color(const core::Component&)> color;
    std::function<void(core::Component&, core::Color)> setColor;
    std::function<float(const core::Component&)> alpha;
    std::function<void(core::Component&, float)> setAlpha;
};
void addAdapter(Adapter adapter);
template <class C>
inline const char typeTag = 0;
} // namespace detail

template <class C>
void addColorTarget(std::function<core::Color(const C&)> color, std::function<void(C&, core::Color)> setColor,
                    std::function<float(const C&)> alpha = {}, std::function<void(C&, float)> setAlpha = {})
{
    detail::Adapter a;
    a.type = &detail::typeTag<C>;
    a.find = [](const core::Object& o) -> core::Component* { return o.getComponent<C>(); };
    a.is = [](const core::Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    a.color = [get = std::move(color)](const core::Component& c) { return get(static_cast<const C&>(c)); };
    a.setColor = [set = std::move(setColor)](core::Component& c, core::Color v) { set(static_cast<C&>(c), v); };
    if (alpha && setAlpha) {
        a.alpha = [get = std::move(alpha)](const core::Component& c) { return get(static_cast<const C&>(c)); };
        a.setAlpha = [set = std::move(setAlpha)](core::Component& c, float v) { set(static_cast<C&>(c), v); };
    }
    detail::addAdapter(std::move(a));
}

// Forgets every adapter (tests that register their own).
void clearColorTargets();

} // namespace tween
