/*
 * Keeps one shared list of colour adapters and sends colour and alpha access through it. Looking
 * up an object or a component walks the list in registration order and yields a component plus an
 * adapter index; ColorTarget then uses that index to pick the functions to call. The read and
 * write shortcuts do the lookup anew on each call.
 */
#include "platform/tween/color_target.h"

#include <algorithm>
#include <deque>

namespace tween {
namespace {

// A deque: adapters stay in place while more are added, and tweens keep their index.
std::deque<detail::Adapter>& adapters()
{
    static std::deque<detail::Adapter> list;
    return list;
}

float unit(float a) { return std::clamp(a, 0.0f, 1.0f); }

} // namespace

// The first registration of a type wins: a later one is dropped along with its functions, even if
// they differ.
void detail::addAdapter(Adapter adapter)
{
    for (const Adapter& a : adapters())
        if (a.type == adapter.type)
            return;
    adapters().push_back(std::move(adapter));
}

// Indices held by existing targets and tweens no longer match an adapter after this.
void clearColorTargets() { adapters().clear(); }

// Needs a non-empty target: the default index -1 becomes a huge position when cast.
core::Color ColorTarget::color() const { return adapters()[static_cast<std::size_t>(adapter_)].color(*component_); }

void ColorTarget::setColor(core::Color c) const
{
    c.a = unit(c.a);
    adapters()[static_cast<std::size_t>(adapter_)].setColor(*component_, c);
}

float ColorTarget::alpha() const
{
    const detail::Adapter& a = adapters()[static_cast<std::size_t>(adapter_)];
    return a.alpha ? a.alpha(*component_) : a.color(*component_).a;
}

void ColorTarget::setAlpha(float value) const
{
    const detail::Adapter& a = adapters()[static_cast<std::size_t>(adapter_)];
    value = unit(value);
    if (a.setAlpha) {
        a.setAlpha(*component_, value);
    } else {
        // Without an alpha pair, the whole colour is read and written back so that r, g and b
        // survive.
        core::Color c = a.color(*component_);
        c.a = value;
        a.setColor(*component_, c);
    }
}

ColorTarget colorTarget(const core::Object& object)
{
    const auto& list = adapters();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (core::Component* c = list[i].find(object))
            return {c, static_cast<int>(i)};
    return {};
}

ColorTarget colorTarget(core::Component& component)
{
    const auto& list = adapters();
    // The test is a dynamic_cast, so a derived component also matches an adapter of its base class
    // registered earlier.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].is(component))
            return {&component, static_cast<int>(i)};
    return {};
}

bool readColor(const core::Object& object, core::Color& out)
{
    ColorTarget t = colorTarget(object);
    if (t)
        out = t.color();
    return static_cast<bool>(t);
}

bool writeColor(core::Object& object, core::Color color)
{
    ColorTarget t = colorTarget(object);
    if (t)
        t.setColor(color);
    return static_cast<bool>(t);
}

bool readAlpha(const core::Object& object, float& out)
{
    ColorTarget t = colorTarget(object);
    if (t)
        out = t.alpha();
    return static_cast<bool>(t);
}

bool writeAlpha(core::Object& object, float alpha)
{
    ColorTarget t = colorTarget(object);
    if (t)
        t.setAlpha(alpha);
    return static_cast<bool>(t);
}

} // namespace tween
