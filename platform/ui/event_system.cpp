/*
 * Turns per-frame pointer samples into press, hover, drag and click events. process looks up each
 * sample's stored state by pointer id and runs press, move or release on it; these raycast, update
 * the hover chain and send events to the handlers they recorded. The state, the selection and the
 * drag threshold live in one static object that the static methods share, so the component carries
 * just a setting. Within a release the order is up, click, end of drag, then exits, and the
 * pointer's entry is erased after that.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast.h"
#include "platform/ui/selectable.h"
#include "platform/ui/view.h"

namespace ui {
namespace {

using core::Object;
using core::Ref;
using Kind = PointerEventKind;

// What one pointer did since it went down. Objects are held by Ref because handlers may destroy
// them between events, and a destroyed one then reads as null.
struct PointerState {
    int id = 0;
    core::Vec2 position;
    core::Vec2 pressPosition;
    core::Vec2 delta;
    Ref<Object> rawPress; // what the pointer went down on
    Ref<Object> press;    // the handler that got the press
    Ref<Object> click;    // the click handler under the pointer when it went down
    Ref<Object> drag;     // the handler of drag events
    bool dragging = false;
    // Cleared when a drag goes to an object other than the pressed one, so that a scroll does not
    // also click.
    bool eligibleForClick = false;
    std::vector<Ref<Object>> hovered; // leaf first, then its parents
};

struct State {
    std::map<int, PointerState> pointers;
    Ref<Object> selected;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
};

State& state()
{
    static State s;
    return s;
}

// The world position is always at z 0, and pressObject is the raw hit, which may be a child of the
// object that handled the press.
core::PointerEvent makeEvent(const PointerState& p, Object* target)
{
    core::PointerEvent e;
    e.pointerId = p.id;
    e.screenPosition = p.position;
    e.delta = p.delta;
    core::Vec2 w = detail::screenToWorld(p.position);
    e.worldPosition = {w.x, w.y, 0};
    e.target = target;
    e.pressObject = p.rawPress;
    return e;
}

// Delivers to the object when its visibility groups let it take pointer input.
void send(Object* target, Kind kind, const PointerState& p)
{
    // Tested again at each delivery, so an object hidden or made non-interactable in mid-press
    // gets no further events, not even its up or end of drag. The pointer's own state advances
    // regardless.
    if (!target || !target->activeInHierarchy() || !effectiveGroup(*target).interactable)
        return;
    deliver(*target, kind, makeEvent(p, target));
}

bool handlesAny(const Object& o, Kind kind)
{
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && handles(*c, kind))
            return true;
    return false;
}

// Exit from what the pointer left, enter into what it came over; each object of the chain by itself.
void updateHover(PointerState& p, Object* hit)
{
    std::vector<Ref<Object>> now;
    for (Object* o = hit; o; o = o->parent())
        now.emplace_back(o);
    auto contains = [](const std::vector<Ref<Object>>& list, const Ref<Object>& o) {
        return std::any_of(list.begin(), list.end(), [&o](const Ref<Object>& x) { return x == o; });
    };
    // The new chain is stored before any handler runs. Objects on both chains get nothing: sliding
    // between two buttons of one panel sends the panel neither exit nor enter.
    std::vector<Ref<Object>> old;
    old.swap(p.hovered);
    p.hovered = now;
    for (const Ref<Object>& o : old)
        if (o && !contains(now, o) && handlesAny(*o, Kind::Exit))
            send(o.get(), Kind::Exit, p);
    for (const Ref<Object>& o : now)
        if (o && !contains(old, o) && handlesAny(*o, Kind::Enter))
            send(o.get(), Kind::Enter, p);
}

// One drag kind is enough to claim the whole drag, so an object that handles only EndDrag keeps
// BeginDrag and Drag from reaching its parents.
Object* dragHandler(Object* hit)
{
    for (Object* o = hit; o; o = o->parent())
        if (handlesAny(*o, Kind::Drag) || handlesAny(*o, Kind::BeginDrag) || handlesAny(*o, Kind::EndDrag))
            return o;
    return nullptr;
}

void press(PointerState& p)
{
    State& s = state();
    p.pressPosition = p.position;
    p.delta = {};
    Object* hit = raycastAll(p.position);
    // Hover comes first, so an object gets its enter before its down.
    updateHover(p, hit);

    Object* click = findHandler(hit, Kind::Click);
    Object* target = findHandler(hit, Kind::Down);
    if (!target)
        target = click; // something that only clicks still takes the press
    p.rawPress = hit;
    p.press = target;
    p.click = click;
    p.drag = dragHandler(hit);
    p.dragging = false;
    p.eligibleForClick = true;

    // The selection follows the press: the pressed selectable, or nothing.
    Selectable* selectable = hit ? hit->getComponentInParent<Selectable>() : nullptr;
    // Set before the down event goes out, so press and click handlers already see the new
    // selection. A disabled or non-interactable selectable clears it, and no parent further up is
    // tried.
    if (selectable && selectable->isActiveAndEnabled() && selectable->isInteractable())
        s.selected = &selectable->object();
    else
        s.selected.reset();

    // A target taken from the click fallback gets no down event but stays the pressed object.
    if (target && handlesAny(*target, Kind::Down))
        send(target, Kind::Down, p);
}

void move(PointerState& p, core::Vec2 position)
{
    p.delta = position - p.position;
    p.position = position;
    // A resting pointer is not raycast again, so an object that slides under it is entered only at
    // the next move.
    if (p.delta == core::Vec2{})
        return;
    updateHover(p, raycastAll(p.position));
    // The distance is the straight line from the press point, not the path travelled. The move
    // that crosses the threshold sends both BeginDrag and Drag.
    if (p.drag && !p.dragging && core::distance(p.position, p.pressPosition) >= state().dragThreshold) {
        p.dragging = true;
        send(p.drag.get(), Kind::BeginDrag, p);
        // An object that drags itself keeps its press and can still be clicked on release.
        if (p.press && p.press != p.drag) {
            send(p.press.get(), Kind::Up, p);
            p.press.reset();
            p.click.reset();
            p.eligibleForClick = false;
        }
    }
    if (p.dragging)
        send(p.drag.get(), Kind::Drag, p);
}

void release(PointerState& p)
{
    p.delta = {};
    Object* hit = raycastAll(p.position);
    if (Object* pressed = p.press.get())
        send(pressed, Kind::Up, p);
    Object* click = p.click.get();
    // Leaving the object and coming back still clicks, since only the handlers at press and at
    // release are compared.
    if (click && p.eligibleForClick && findHandler(hit, Kind::Click) == click)
        send(click, Kind::Click, p);
    if (p.dragging)
        send(p.drag.get(), Kind::EndDrag, p);
    p.press.reset();
    p.click.reset();
    p.drag.reset();
    p.dragging = false;
    updateHover(p, nullptr); // a lifted finger is over nothing
}

} // namespace

void EventSystem::describe(reflect::Type<EventSystem>& t) { t.field("dragThreshold", &EventSystem::dragThreshold); }

// Copies the field into the shared state once; changing the field afterwards has no effect by
// itself.
void EventSystem::awake() { setDragThresholdPixels(dragThreshold); }

Object* EventSystem::currentSelected() { return state().selected.get(); }
void EventSystem::setSelected(Object* object) { state().selected = object; }
float EventSystem::dragThresholdPixels() { return state().dragThreshold; }
// Negative values become 0, and with 0 the first movement starts a drag.
void EventSystem::setDragThresholdPixels(float pixels) { state().dragThreshold = std::max(0.0f, pixels); }

void EventSystem::process(const std::vector<PointerSample>& pointers)
{
    State& s = state();
    for (const PointerSample& sample : pointers) {
        auto it = s.pointers.find(sample.id);
        // An unknown id is a press even without began, so a pointer whose first sample was missed
        // still works.
        if (it == s.pointers.end() || sample.began) {
            if (it != s.pointers.end()) // a new press on a pointer we thought down: end the old one
                release(it->second);
            PointerState fresh;
            fresh.id = sample.id;
            fresh.position = sample.position;
            it = s.pointers.insert_or_assign(sample.id, std::move(fresh)).first;
            press(it->second);
        } else {
            move(it->second, sample.position);
        }
        // A sample may begin and end in the same frame and then gives a full tap. A known pointer
        // is moved first, so its release happens at the final position.
        if (sample.ended) {
            release(it->second);
            s.pointers.erase(it);
        }
    }
    // Pointers that vanished without an end: released where they were last seen.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        bool seen =
            std::any_of(pointers.begin(), pointers.end(), [&it](const PointerSample& p) { return p.id == it->first; });
        if (seen) {
            ++it;
            continue;
        }
        release(it->second);
        it = s.pointers.erase(it);
    }
}

void EventSystem::reset()
{
    State& s = state();
    s.pointers.clear();
    s.selected.reset();
}

Object* EventSystem::pressedObject(int pointerId)
{
    auto& all = state().pointers;
    auto it = all.find(pointerId);
    return it == all.end() ? nullptr : it->second.press.get();
}

bool EventSystem::isDragging(int pointerId)
{
    auto& all = state().pointers;
    auto it = all.find(pointerId);
    return it != all.end() && it->second.dragging;
}

bool EventSystem::isPointerDown(int pointerId) { return state().pointers.count(pointerId) > 0; }

} // namespace ui
