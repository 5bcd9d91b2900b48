/*
 * Moves a content Rect behind a view Rect by drag, spring, glide or scrollbar. Both boxes are
 * compared in the view's local space: calculateOffset() says how far the content is from covering
 * the view, and dragging and lateUpdate() use that to clamp or to spring back. Drag events set the
 * position directly, while lateUpdate() measures the velocity during a drag and spends it
 * afterwards. Changes end in updateScrollbars(), which feeds the bars and fires onValueChanged;
 * the bars call back through setNormalizedPosition().
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/reflect/type.h"
#include "platform/ui/rect.h"
#include "platform/ui/scrollbar.h"

namespace ui {
namespace {

// Returns a reference so that loops over the two axes can write through it; the const overload
// below gives a copy.
float& at(core::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const core::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Overshoot shown while dragging past the edge: grows ever slower, never beyond the view's size.
float rubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    // An overshoot of 100 in a view of 300 gives (1 - 1 / 1.183) * 300, about 46.5. The sign of
    // the input is kept.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1 : 1);
}

// Critically damped approach to a target (the usual game-engine SmoothDamp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then stops there
    // instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

void ScrollRect::describe(reflect::Type<ScrollRect>& t)
{
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .field("onValueChanged", &ScrollRect::onValueChanged)
        .op("SetHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .op("SetVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition)
        .op("StopMovement", &ScrollRect::stopMovement);
}

void ScrollRect::awake()
{
    linkScrollbars();
    updateScrollbars();
}

// A drag cut short by disabling must not carry on once the component is enabled again.
void ScrollRect::onEnable()
{
    linkScrollbars();
    dragging_ = false;
}

// Gives each bar the way back to this view and the axis it drives, which Scrollbar::setValue()
// needs to scroll the content.
void ScrollRect::linkScrollbars()
{
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->linked_ = this;
        h->linkedAxis_ = 0;
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->linked_ = this;
        v->linkedAxis_ = 1;
    }
}

Rect* ScrollRect::view()
{
    if (Rect* v = viewport.get())
        return v;
    return object().getComponent<Rect>();
}

ScrollRect::Bounds ScrollRect::viewBounds()
{
    Rect* v = view();
    if (!v)
        return {};
    v->layout();
    Box b = v->rect();
    return {b.min(), b.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds()
{
    Rect* v = view();
    Rect* c = content.get();
    if (!v || !c)
        return {};
    // Starts inside out, so the first corner sets both ends. Taking all four corners gives an
    // upright box even if the content is rotated against the view.
    Bounds out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (core::Vec3 corner : c->worldCorners()) {
        core::Vec2 p = v->transform().inverseTransformPoint(corner).xy();
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float size = at(out.max, axis) - at(out.min, axis);
        float excess = at(view.size(), axis) - size;
        if (excess > 0) {
            // The missing length is added on the side away from the pivot. In a view spanning
            // -150..150, content at 50..150 with pivot 1 has its centre moved from 100 to 100 -
            // 200 * 0.5 = 0, so its top edge stays put.
            float centre = (at(out.max, axis) + at(out.min, axis)) / 2 - excess * (at(c->pivot, axis) - 0.5f);
            float half = at(view.size(), axis) / 2;
            at(out.min, axis) = centre - half;
            at(out.max, axis) = centre + half;
        }
    }
    return out;
}

// How far the content must move (on the allowed axes) to cover the view, were it moved by delta first.
core::Vec2 ScrollRect::calculateOffset(core::Vec2 delta)
{
    core::Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content)
        return offset;
    Bounds view = viewBounds();
    Bounds c = contentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical))
            continue;
        // With a view of -150..150 and content at -700..200, a delta of -100 leaves the top at
        // 100, so the offset is +50. contentBounds() makes the content at least view-sized, so a
        // gap can open on one side at a time; the small tolerance absorbs rounding.
        float lo = at(c.min, axis) + at(delta, axis), hi = at(c.max, axis) + at(delta, axis);
        float minOffset = at(view.min, axis) - lo;
        float maxOffset = at(view.max, axis) - hi;
        if (minOffset < -0.001f)
            at(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            at(offset, axis) = maxOffset;
    }
    return offset;
}

// Measured in the view's space, not the content's, because the content moves during the drag and
// would shift its own reference.
core::Vec2 ScrollRect::pointerInView(const core::PointerEvent& e)
{
    Rect* v = view();
    return v ? v->transform()
                   .inverseTransformPoint(e.worldPosition + core::Vec3{0, 0, v->transform().position().z})
                   .xy()
             : core::Vec2{};
}

void ScrollRect::setContentPosition(core::Vec2 anchored)
{
    Rect* c = content.get();
    if (!c)
        return;
    // A locked axis keeps its present value, whatever the caller computed for it.
    if (!horizontal)
        anchored.x = c->anchoredPosition.x;
    if (!vertical)
        anchored.y = c->anchoredPosition.y;
    if (anchored == c->anchoredPosition)
        return;
    c->layout(); // take over any move of the transform before writing
    c->anchoredPosition = anchored;
    c->layout();
}

void ScrollRect::onBeginDrag(const core::PointerEvent& e)
{
    if (!content)
        return;
    velocity_ = {};
    dragging_ = true;
    pointerStart_ = pointerInView(e);
    // Picks up a transform moved from outside, so that the drag starts from where the content
    // really is.
    content->layout();
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::onDrag(const core::PointerEvent& e)
{
    if (!dragging_ || !content)
        return;
    // Computed from the start of the drag, not from the last event, so damping the overshoot does
    // not build up from event to event.
    core::Vec2 position = contentStart_ + (pointerInView(e) - pointerStart_);
    core::Vec2 offset = calculateOffset(position - content->anchoredPosition);
    // This lands exactly on the edge; the elastic branch then puts back a reduced overshoot.
    // Dragged 100 past the edge of a 300 view, the content shows about 46.5.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = viewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (at(offset, axis) != 0)
                at(position, axis) -= rubberDelta(at(offset, axis), at(view.size(), axis));
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const core::PointerEvent&) { dragging_ = false; }

void ScrollRect::lateUpdate()
{
    linkScrollbars(); // fields may have been set after waking (objects built in code)
    Rect* c = content.get();
    if (!c)
        return;
    c->layout();
    float dt = core::time().unscaledDeltaTime;
    core::Vec2 offset = calculateOffset({});
    if (!dragging_ && dt > 0 && (offset != core::Vec2{} || velocity_ != core::Vec2{})) {
        core::Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = at(velocity_, axis);
            // The spring takes over from the glide on an axis that is out of bounds, and starts
            // from the glide's velocity.
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float p = at(position, axis);
                at(position, axis) = smoothDamp(p, p + at(offset, axis), v, elasticity, dt);
                if (std::abs(v) < 1)
                    v = 0;
            } else if (inertia) {
                // Raising to the power dt makes the slowdown independent of the frame rate: at a
                // rate of 0.135, 1000 units per second become 135 after one second, however many
                // frames it took.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1)
                    v = 0;
                at(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // Takes back whatever part of the glide would uncover the view.
        if (movementType == MovementType::Clamped)
            position += calculateOffset(position - c->anchoredPosition);
        setContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        core::Vec2 now = (c->anchoredPosition - previousPosition_) / dt;
        // Blends towards the latest speed, by a sixth of the difference at 60 frames per second,
        // so one uneven frame does not decide the glide. The cap of 1 keeps a long frame from
        // overshooting.
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
    }
    // Recorded after the movement and the velocity measurement, as the next frame's drag speed is
    // taken from it.
    previousPosition_ = c->anchoredPosition;
    updateScrollbars();
}

core::Vec2 ScrollRect::normalizedPosition()
{
    Bounds view = viewBounds();
    Bounds c = contentBounds();
    core::Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. For a view of -150..150 and content of
        // -450..450 it is 600, and the position is (-150 + 450) / 600 = 0.5. When nothing is
        // hidden the division is skipped and the result is 0 or 1.
        float hidden = at(c.size(), axis) - at(view.size(), axis);
        if (hidden <= 0.001f)
            at(n, axis) = at(view.min, axis) > at(c.min, axis) + 0.001f ? 1.0f : 0.0f;
        else
            at(n, axis) = (at(view.min, axis) - at(c.min, axis)) / hidden;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(core::Vec2 n)
{
    setNormalizedPosition(0, n.x);
    setNormalizedPosition(1, n.y);
}

void ScrollRect::setNormalizedPosition(int axis, float value)
{
    Rect* c = content.get();
    if (!c)
        return;
    Bounds view = viewBounds();
    Bounds b = contentBounds();
    float hidden = at(b.size(), axis) - at(view.size(), axis);
    // The inverse of normalizedPosition(): in that same example, value 1 wants the content's lower
    // edge at -150 - 600 = -750, a move of -300 that brings its top into view. The horizontal and
    // vertical switches are not consulted here.
    float delta = (at(view.min, axis) - value * hidden) - at(b.min, axis);
    if (std::abs(delta) > 0.001f) {
        c->layout();
        at(c->anchoredPosition, axis) += delta;
        c->layout();
        velocity_ = {};
    }
    updateScrollbars();
}

void ScrollRect::updateScrollbars()
{
    if (!content)
        return;
    Bounds view = viewBounds();
    Bounds c = contentBounds();
    core::Vec2 n = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis])
            continue;
        float contentSize = at(c.size(), axis);
        bars[axis]->setSize(contentSize > 0 ? at(view.size(), axis) / contentSize : 1);
        // Set without notifying, because a bar's setValue() would scroll this view again.
        bars[axis]->setValueWithoutNotify(at(n, axis));
    }
    if (n != lastNotified_) {
        bool first = lastNotified_ == core::Vec2{-1, -1};
        // Stored before the actions run, so an action that scrolls the view is compared with the
        // new position. The starting value of -1 on both axes marks the first fill, which notifies
        // nobody.
        lastNotified_ = n;
        if (!first)
            onValueChanged.invoke();
    }
}

} // namespace ui
