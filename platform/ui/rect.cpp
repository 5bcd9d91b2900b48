/*
 * Turns anchors, pivot, anchored position and size delta into a box and a local position. Sizes
 * are computed on demand by walking up through the parents' Rects, while positions reach the
 * transform through layout(). The world and screen queries run layout() first and then map the box
 * from rect() through the transform, so they see field changes made just before the call. size()
 * and rect() read the fields directly and give current results without a layout.
 */
#include "platform/ui/rect.h"

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/view.h"

namespace ui {

void Rect::describe(reflect::Type<Rect>& t)
{
    t.field("anchorMin", &Rect::anchorMin)
        .field("anchorMax", &Rect::anchorMax)
        .field("pivot", &Rect::pivot)
        .field("anchoredPosition", &Rect::anchoredPosition)
        .field("sizeDelta", &Rect::sizeDelta);
}

void Rect::awake() { layout(); }

core::Vec2 Rect::parentSize() const
{
    const core::Object* parent = object().parent();
    const Rect* p = parent ? parent->getComponent<Rect>() : nullptr;
    return p ? p->size() : core::Vec2{};
}

Box Rect::parentRect() const
{
    const core::Object* parent = object().parent();
    const Rect* p = parent ? parent->getComponent<Rect>() : nullptr;
    return p ? p->rect() : Box{};
}

// A parent without a Rect counts as zero-sized, which leaves sizeDelta alone. With a parent 1280
// wide, anchors 0 to 1 and a sizeDelta of -40, the width is 1280 - 40 = 1240.
core::Vec2 Rect::size() const
{
    core::Vec2 ps = parentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void Rect::setSize(core::Vec2 wanted)
{
    core::Vec2 ps = parentSize();
    sizeDelta = {wanted.x - ps.x * (anchorMax.x - anchorMin.x), wanted.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Box Rect::rect() const
{
    core::Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Equal anchors give one point of the parent; stretched anchors give a span, and the pivot picks
// the place within it.
core::Vec2 Rect::anchorReference() const
{
    Box p = parentRect();
    core::Vec2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    core::Vec2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    return {core::lerp(lo.x, hi.x, pivot.x), core::lerp(lo.y, hi.y, pivot.y)};
}

void Rect::layout()
{
    // World queries go through the parents' transforms, so those must be settled before this one.
    if (core::Object* parent = object().parent())
        if (Rect* p = parent->getComponent<Rect>())
            p->layout();
    if (drivenByCanvas_)
        return;
    // The reference is computed afresh because a resized parent shifts it; the object then moves
    // while anchoredPosition stays the same.
    core::Vec2 ref = anchorReference();
    core::Vec3 local = transform().localPosition();
    // Whoever changed last wins: code writing anchoredPosition, or something moving the transform.
    if (synced_ && anchoredPosition == lastAnchored_ && local.xy() != lastLocal_)
        anchoredPosition = local.xy() - ref;
    core::Vec2 want = anchoredPosition + ref;
    if (local.xy() != want)
        transform().setLocalPosition({want.x, want.y, local.z});
    // Both values are kept so that the next call can tell which side changed; if both did,
    // anchoredPosition wins.
    lastAnchored_ = anchoredPosition;
    lastLocal_ = want;
    synced_ = true;
}

std::array<core::Vec3, 4> Rect::worldCorners()
{
    layout();
    Box b = rect();
    const core::Transform& t = transform();
    return {t.transformPoint({b.x, b.y, 0}), t.transformPoint({b.x, b.y + b.height, 0}),
            t.transformPoint({b.x + b.width, b.y + b.height, 0}), t.transformPoint({b.x + b.width, b.y, 0})};
}

core::Vec3 Rect::worldCenter()
{
    layout();
    Box b = rect();
    core::Vec2 c = b.center();
    return transform().transformPoint({c.x, c.y, 0});
}

bool Rect::containsWorld(core::Vec2 world)
{
    layout();
    core::Vec3 local = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    return rect().contains(local.xy());
}

bool Rect::contains(core::Vec2 screenPoint) { return containsWorld(detail::screenToWorld(screenPoint)); }

core::Vec2 Rect::screenCenter() { return detail::worldToScreen(worldCenter()); }

Rect* rectOf(const core::Object& object)
{
    for (const core::Object* o = &object; o; o = o->parent())
        if (Rect* r = o->getComponent<Rect>())
            return r;
    return nullptr;
}

} // namespace ui
