#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/view.h"

namespace ui::focus {
namespace {

struct Candidate {
    core::Object* object;
    core::Vec2 center;
};

struct State {
    core::Ref<core::Object> focused;
    bool shown = false;
    bool held = false;
    // A keyboard drag: the press Return began, where it is and where it glides to.
    core::Ref<core::Object> carried;
    core::Vec2 pressAt, glideTo;
    int glideFrames = 0; // frames left of the glide
    // The world objects shown before the press: what the press brought up (a part's outline, even behind
    // other parts) comes first.
    std::vector<core::Ref<core::Object>> shownBefore;
};

constexpr int kGlideFrames = 12; // a glide passes over what lies between, as a finger's drag would

bool onScreen(core::Vec2 p)
{
    const render::Screen& screen = render::screen();
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen.width) && p.y <= static_cast<float>(screen.height);
}

bool within(const core::Object* o, const core::Object* root)
{
    for (; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}

State& state()
{
    static State s;
    return s;
}

bool reachable(Selectable& s, core::Vec2& center)
{
    if (!s.isActiveAndEnabled() || !s.isInteractable())
        return false;
    Rect* rect = rectOf(s.object());
    if (!rect)
        return false;
    center = rect->screenCenter();
    if (!onScreen(center))
        return false;
    core::Object* hit = raycastAll(center);
    return hit && hit->getComponentInParent<Selectable>() == &s;
}

// Something a finger would drag here: a press at its centre reaches it and it takes the drag itself, with
// no button there. Scroll views are left to the buttons in them.
bool draggable(core::Object& o, core::Vec2& center)
{
    if (o.getComponent<ScrollRect>())
        return false;
    center = screenPointOf(o);
    if (!onScreen(center))
        return false;
    core::Object* hit = raycastAll(center);
    return hit && !hit->getComponentInParent<Selectable>() && findHandler(hit, PointerEventKind::Drag) == &o;
}

// Where a carried press could be let go: a world object (no layout rect) that the pointer reaches at its
// centre, outside what is carried.
bool dropPlace(core::Object& o, const core::Object* carried, core::Vec2& center)
{
    if (o.getComponent<Rect>() || within(&o, carried))
        return false;
    center = screenPointOf(o);
    if (!onScreen(center))
        return false;
    core::Object* hit = raycastAll(center);
    return hit == &o;
}

// The active world objects (no layout rect) with their centre on screen, outside what is carried.
void gatherShown(core::Object& o, const core::Object* carried, std::vector<Candidate>& out)
{
    if (!o.activeSelf() || within(&o, carried))
        return;
    if (!o.getComponent<Rect>()) {
        const core::Vec2 c = screenPointOf(o);
        if (onScreen(c))
            out.push_back({&o, c});
    }
    for (core::Object* child : o.children())
        gatherShown(*child, carried, out);
}

std::vector<Candidate> shown(const core::Object* carried)
{
    std::vector<Candidate> out;
    for (core::Object* root : core::world().roots())
        gatherShown(*root, carried, out);
    return out;
}

void gather(core::Object& o, const core::Object* carried, std::vector<Candidate>& out)
{
    if (!o.activeSelf())
        return;
    core::Vec2 c;
    if (carried) {
        if (dropPlace(o, carried, c))
            out.push_back({&o, c});
    } else if (auto* s = o.getComponent<Selectable>()) {
        if (reachable(*s, c))
            out.push_back({&o, c});
    } else if (draggable(o, c)) {
        out.push_back({&o, c});
    }
    for (core::Object* child : o.children())
        gather(*child, carried, out);
}

std::vector<Candidate> candidates(const core::Object* carried = nullptr)
{
    std::vector<Candidate> out;
    if (!core::hasEngine())
        return out;
    for (core::Object* root : core::world().roots())
        gather(*root, carried, out);
    return out;
}

const Candidate* nearest(const std::vector<Candidate>& all, core::Vec2 point)
{
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        const float d = core::distance(c.center, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best;
}

// Ahead along the direction, preferring what lies straight ahead over what is nearer but off to the side.
const Candidate* next(const std::vector<Candidate>& all, const Candidate& from, core::Vec2 direction)
{
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.object == from.object)
            continue;
        const core::Vec2 v = c.center - from.center;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 1)
            continue;
        const float across = std::fabs(v.x * direction.y - v.y * direction.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    return best;
}

class Ring : public render::Drawable {
public:
    void draw(render::DrawList& list) override
    {
        core::Object* o = focused();
        if (!o)
            return;
        const float unit = std::max(3.0f, static_cast<float>(render::screen().height) / 180.0f);
        core::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        core::Vec2 hi{-lo.x, -lo.y};
        if (Rect* rect = rectOf(*o)) {
            for (const core::Vec3& corner : rect->worldCorners()) {
                const core::Vec2 p = detail::worldToScreen(corner);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        } else { // a world object: a square about a finger wide round its centre
            const core::Vec2 c = screenPointOf(*o);
            lo = {c.x - unit * 12, c.y - unit * 12};
            hi = {c.x + unit * 12, c.y + unit * 12};
        }
        const int layer = std::max(0, static_cast<int>(render::sortingLayers().size()) - 1);
        // A dark outline under a bright yellow band, seen on any background.
        frame(list, {layer, kOrder, 0}, lo, hi, unit * 1.5f, unit * 2.5f, {0.169f, 0.129f, 0.275f, 1});
        frame(list, {layer, kOrder + 1, 0}, lo, hi, unit * 2.0f, unit * 1.5f, {1.0f, 0.84f, 0.25f, 1});
    }

private:
    static constexpr int kOrder = 29000; // over the game's panels, under a full-screen advert

    // A frame `width` thick whose inner edge lies `gap` outside the box.
    static void frame(render::DrawList& list, const render::SortKey& key, core::Vec2 lo, core::Vec2 hi, float gap,
                      float width, core::Color color)
    {
        const float x0 = lo.x - gap - width, x1 = lo.x - gap, x2 = hi.x + gap, x3 = hi.x + gap + width;
        const float y0 = lo.y - gap - width, y1 = lo.y - gap, y2 = hi.y + gap, y3 = hi.y + gap + width;
        box(list, key, x0, y0, x3, y1, color); // top
        box(list, key, x0, y2, x3, y3, color); // bottom
        box(list, key, x0, y1, x1, y2, color); // left
        box(list, key, x2, y1, x3, y2, color); // right
    }

    static void box(render::DrawList& list, const render::SortKey& key, float left, float top, float right,
                    float bottom, core::Color color)
    {
        render::Quad q;
        q.space = render::Space::Screen;
        q.corners[0] = {left, bottom};
        q.corners[1] = {right, bottom};
        q.corners[2] = {right, top};
        q.corners[3] = {left, top};
        q.color = color;
        list.quad(key, q);
    }
};

} // namespace

core::Object* focused()
{
    const State& s = state();
    return s.shown && !s.held ? s.focused.get() : nullptr;
}

void setFocused(core::Object* object)
{
    State& s = state();
    s.focused = object;
    s.shown = object != nullptr;
}

core::Object* carried() { return state().carried.get(); }

void hold(bool held) { state().held = held; }
bool held() { return state().held; }

void reset()
{
    State& s = state();
    s.focused.reset();
    s.shown = false;
    s.held = false;
    s.carried.reset();
    s.glideFrames = 0;
}

namespace {

// One frame of a keyboard drag: the glide goes on; an arrow glides on to the next drop place that way;
// Return lets go where the press is.
void carry(State& s, const core::Vec2* direction, bool letGo)
{
    if (s.glideFrames > 0) {
        // Return during a glide lets go where the glide was going.
        const int step = letGo ? s.glideFrames : 1;
        s.pressAt =
            s.pressAt + (s.glideTo - s.pressAt) * (static_cast<float>(step) / static_cast<float>(s.glideFrames));
        s.glideFrames -= step;
        input::injectPointerMove(kPointerId, s.pressAt);
        if (!letGo)
            return;
    }
    if (letGo) {
        input::injectPointerUp(kPointerId, s.pressAt);
        s.carried.reset();
        s.shown = false; // the next key starts again near the middle
        return;
    }
    if (!direction)
        return;
    const std::vector<Candidate> all = candidates(s.carried.get());
    std::vector<Candidate> fresh;
    for (const Candidate& c : shown(s.carried.get()))
        if (std::none_of(s.shownBefore.begin(), s.shownBefore.end(),
                         [&](const core::Ref<core::Object>& o) { return o.get() == c.object; }))
            fresh.push_back(c);
    const Candidate from{nullptr, s.pressAt};
    const Candidate* n = next(fresh, from, *direction);
    if (!n)
        n = next(all, from, *direction);
    if (n) {
        s.focused = n->object;
        s.shown = true;
        s.glideTo = n->center;
        s.glideFrames = kGlideFrames;
    }
}

} // namespace

void process()
{
    using input::Key;
    State& s = state();
    for (const input::Pointer& p : input::pointers())
        if (p.id != kPointerId && p.phase == input::PointerPhase::Began)
            s.shown = false; // a finger or the mouse took over
    if (s.carried && !s.carried->activeInHierarchy()) {
        input::injectPointerUp(kPointerId, s.pressAt); // what was carried went away: let go
        s.carried.reset();
        s.glideFrames = 0;
    }
    if (s.held)
        return;
    const std::pair<Key, core::Vec2> arrows[] = {
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, -1}}, {Key::Down, {0, 1}}};
    core::Vec2 direction{};
    bool moved = false;
    for (const auto& [key, d] : arrows)
        if (input::keyDown(key)) {
            direction = d;
            moved = true;
        }
    const bool choose = input::keyDown(Key::Return);
    if (s.carried) {
        carry(s, moved ? &direction : nullptr, choose);
        return;
    }
    if (!moved && !choose)
        return;

    const std::vector<Candidate> all = candidates();
    const Candidate* current = nullptr;
    if (s.shown)
        for (const Candidate& c : all)
            if (c.object == s.focused.get())
                current = &c;
    if (!current) { // nothing in focus (or it went away): start near the middle
        const render::Screen& screen = render::screen();
        const Candidate* start =
            nearest(all, {static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2});
        setFocused(start ? start->object : nullptr);
        return;
    }
    if (moved) {
        if (const Candidate* n = next(all, *current, direction))
            s.focused = n->object;
        return;
    }
    if (!current->object->getComponent<Selectable>()) { // something to drag: press and keep pressing
        s.shownBefore.clear();
        for (const Candidate& c : shown(current->object))
            s.shownBefore.emplace_back(c.object);
        input::injectPointerDown(kPointerId, current->center);
        s.carried = current->object;
        s.pressAt = current->center;
        s.glideFrames = 0;
        return;
    }
    // Return: a tap at its centre, down this frame and up the next, as a finger would.
    input::injectPointerDown(kPointerId, current->center);
    input::injectPointerUp(kPointerId, current->center);
}

void install(core::Engine&)
{
    static Ring* ring = new Ring; // lives to the end: the drawables' registry may go before a static would
    if (!ring->drawableRegistered())
        ring->registerDrawable();
}

} // namespace ui::focus
