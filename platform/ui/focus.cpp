#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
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
    core::Ref<core::Object> offered; // where the ring starts next (the game's next step)
    bool shown = false;
    bool held = false;
    bool outOfReach = false; // what is in focus is covered now (a panel over it)
    // A keyboard drag: the press Return began, where it is and where it glides to.
    core::Ref<core::Object> carried;
    core::Vec2 pressAt, glideTo;
    int glideFrames = 0; // frames left of the glide
    // Return held since the pick-up (a finger's hold: letting go of Return lets go), and for how long.
    bool carryHeld = false;
    float carryHeldFor = 0;
    // An arrow pressed while carrying: tapped, it glides on its release; held, it rubs meanwhile.
    bool arrowPending = false;
    core::Vec2 arrowDirection;
    float arrowHeldFor = 0; // real seconds
    // A tap Return holds down on a selectable until the key goes up, as a finger would.
    bool tapping = false;
    core::Vec2 tapAt;
    // The world objects shown before the press: what the press brought up (a part's outline, even behind
    // other parts) comes first.
    std::vector<core::Ref<core::Object>> shownBefore;
};

constexpr int kGlideFrames = 12; // a glide passes over what lies between, as a finger's drag would
// Return held this long after a pick-up is a finger's hold: the key's release lets go. A shorter press
// picks up and keeps carrying until the next Return.
constexpr float kHoldToCarry = 0.4f;
// While carrying, an arrow held down rubs: the press moves steadily that way (the wash's tools), half the
// screen's height a second. One let go within this time was a tap: it glides to the next drop place.
constexpr float kTapSeconds = 0.25f;
constexpr float kRubSpeed = 0.5f;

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

std::function<float()>& topCover()
{
    static std::function<float()> f;
    return f;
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

// A control in focus that stops taking presses for a moment (not interactable, or not a target for the
// pointer, like a pump while it runs) keeps the ring while nothing of the interface covers it: Return
// waits on it instead of sending the ring elsewhere.
bool waiting(core::Object& o, core::Vec2& center)
{
    auto* s = o.getComponent<Selectable>();
    Rect* rect = rectOf(o);
    if (!s || !rect || !s->isActiveAndEnabled())
        return false;
    center = rect->screenCenter();
    if (!onScreen(center))
        return false;
    core::Object* hit = raycastAll(center);
    return !hit || within(hit, &o) || !hit->getComponent<Rect>();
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

// Whether what the ring is on can still be reached where it is: a panel opened over it (or its going away)
// takes the ring off, rather than leave it drawn over the panel on something a press would not reach.
bool inReach(core::Object& o)
{
    core::Vec2 center;
    if (!o.activeInHierarchy())
        return false;
    if (auto* s = o.getComponent<Selectable>())
        return reachable(*s, center) || waiting(o, center);
    return draggable(o, center);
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
        // Inside the screen and below a banner strip, so that all four sides show round a control that reaches
        // past the edge or under the strip.
        const render::Screen& screen = render::screen();
        const float edge = unit * 4; // the outer band's gap and width
        const float top = topCover() ? std::max(0.0f, topCover()()) : 0.0f;
        lo = {std::max(lo.x, edge), std::max(lo.y, top + edge)};
        hi = {std::max(lo.x, std::min(hi.x, static_cast<float>(screen.width) - edge)),
              std::max(lo.y, std::min(hi.y, static_cast<float>(screen.height) - edge))};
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
    return s.shown && !s.held && !s.outOfReach ? s.focused.get() : nullptr;
}

void setFocused(core::Object* object)
{
    State& s = state();
    s.focused = object;
    s.shown = object != nullptr;
    s.outOfReach = false;
}

core::Object* carried() { return state().carried.get(); }

void offer(core::Object* object) { state().offered = object; }

void setTopCover(std::function<float()> pixels) { topCover() = std::move(pixels); }

void hold(bool held) { state().held = held; }
bool held() { return state().held; }

void reset()
{
    State& s = state();
    if (s.carried || s.tapping) // the key may still be down: the pointer goes up with the scene
        input::injectPointerUp(kPointerId, s.carried ? s.pressAt : s.tapAt);
    s.focused.reset();
    s.offered.reset();
    s.shown = false;
    s.held = false;
    s.outOfReach = false;
    s.carried.reset();
    s.glideFrames = 0;
    s.carryHeld = false;
    s.tapping = false;
}

namespace {

void letGo(State& s)
{
    input::injectPointerUp(kPointerId, s.pressAt);
    s.carried.reset();
    s.glideFrames = 0;
    s.carryHeld = false;
    s.shown = false; // the next key starts again near the middle
}

// The arrows held now, as one direction (diagonals too); false when none is.
bool heldDirection(core::Vec2& direction)
{
    using input::Key;
    direction = {};
    if (input::keyHeld(Key::Left))
        direction.x -= 1;
    if (input::keyHeld(Key::Right))
        direction.x += 1;
    if (input::keyHeld(Key::Up))
        direction.y -= 1;
    if (input::keyHeld(Key::Down))
        direction.y += 1;
    const float length = std::hypot(direction.x, direction.y);
    if (length < 0.5f)
        return false;
    direction = direction * (1 / length);
    return true;
}

// An arrow held while carrying: the press moves steadily that way, kept on the screen, the ring on what is
// carried (a tool rubbing over the truck).
void rub(State& s, core::Vec2 direction, float seconds)
{
    const render::Screen& screen = render::screen();
    const float step = kRubSpeed * static_cast<float>(screen.height) * seconds;
    s.pressAt = {std::clamp(s.pressAt.x + direction.x * step, 0.0f, static_cast<float>(screen.width)),
                 std::clamp(s.pressAt.y + direction.y * step, 0.0f, static_cast<float>(screen.height))};
    input::injectPointerMove(kPointerId, s.pressAt);
    s.focused = s.carried;
    s.shown = true;
}

// A tapped arrow while carrying: the press glides to the next place that way where something could take
// it, what the press brought up first.
void glide(State& s, core::Vec2 direction)
{
    const std::vector<Candidate> all = candidates(s.carried.get());
    std::vector<Candidate> fresh;
    for (const Candidate& c : shown(s.carried.get()))
        if (std::none_of(s.shownBefore.begin(), s.shownBefore.end(),
                         [&](const core::Ref<core::Object>& o) { return o.get() == c.object; }))
            fresh.push_back(c);
    const Candidate from{nullptr, s.pressAt};
    const Candidate* n = next(fresh, from, direction);
    if (!n)
        n = next(all, from, direction);
    if (n) {
        s.focused = n->object;
        s.shown = true;
        s.glideTo = n->center;
        s.glideFrames = kGlideFrames;
    }
}

// One frame of a keyboard drag: the glide goes on; an arrow tapped glides on to the next drop place that
// way, one held rubs; Return lets go where the press is (or, held since the pick-up, its release does).
void carry(State& s, const core::Vec2* direction, bool letGoNow)
{
    const float seconds = core::time().unscaledDeltaTime;
    if (s.carryHeld) {
        s.carryHeldFor += seconds;
        if (!input::keyHeld(input::Key::Return)) {
            s.carryHeld = false;
            letGoNow = s.carryHeldFor >= kHoldToCarry;
        }
    }
    if (s.glideFrames > 0) {
        // Letting go during a glide lets go where the glide was going.
        const int step = letGoNow ? s.glideFrames : 1;
        s.pressAt =
            s.pressAt + (s.glideTo - s.pressAt) * (static_cast<float>(step) / static_cast<float>(s.glideFrames));
        s.glideFrames -= step;
        input::injectPointerMove(kPointerId, s.pressAt);
        if (!letGoNow)
            return;
    }
    if (letGoNow) {
        letGo(s);
        return;
    }
    if (direction) {
        s.arrowPending = true;
        s.arrowDirection = *direction;
        s.arrowHeldFor = 0;
    }
    core::Vec2 held;
    if (heldDirection(held)) {
        s.arrowHeldFor += seconds;
        if (s.arrowHeldFor >= kTapSeconds)
            rub(s, held, seconds);
        return;
    }
    if (s.arrowPending && s.arrowHeldFor < kTapSeconds)
        glide(s, s.arrowDirection);
    s.arrowPending = false;
}

} // namespace

void process()
{
    using input::Key;
    State& s = state();
    for (const input::Pointer& p : input::pointers())
        if (p.id != kPointerId && p.phase == input::PointerPhase::Began)
            s.shown = false; // a finger or the mouse took over
    if (s.tapping && !input::keyHeld(Key::Return)) {
        input::injectPointerUp(kPointerId, s.tapAt); // the tap ends as Return goes up
        s.tapping = false;
    }
    // Hidden while a panel is over what is in focus, back on it when the panel goes; a key meanwhile starts
    // the ring again on what can be reached.
    s.outOfReach = s.shown && !s.carried && !s.tapping && s.focused && !inReach(*s.focused);
    // What was carried went away, or takes no drags any more (a wash tool whose stage is done): let go.
    if (s.carried &&
        (!s.carried->activeInHierarchy() || findHandler(s.carried.get(), PointerEventKind::Drag) != s.carried.get()))
        letGo(s);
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
    std::optional<Candidate> current;
    if (s.shown) {
        for (const Candidate& c : all)
            if (c.object == s.focused.get())
                current = c;
        core::Vec2 center;
        if (!current && s.offered)
            s.shown = false; // the game offers its next step: start there rather than wait
        else if (!current && s.focused && waiting(*s.focused, center)) {
            if (!moved)
                return; // Return waits for the control to take presses again
            current = Candidate{s.focused.get(), center};
        }
    }
    if (!current) { // nothing in focus (or it went away): start near the middle, on the task if there is one
        std::vector<Candidate> drags;
        for (const Candidate& c : all) {
            if (c.object == s.offered.get()) {
                s.offered.reset();
                setFocused(c.object);
                return;
            }
            if (!c.object->getComponent<Selectable>())
                drags.push_back(c);
        }
        const render::Screen& screen = render::screen();
        const Candidate* start = nearest(drags.empty() ? all : drags,
                                         {static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2});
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
        s.carryHeld = true;
        s.carryHeldFor = 0;
        s.arrowPending = false;
        return;
    }
    // Return: a press at its centre, held while the key is, as a finger would.
    input::injectPointerDown(kPointerId, current->center);
    s.tapping = true;
    s.tapAt = current->center;
}

void install(core::Engine&)
{
    static Ring* ring = new Ring; // lives to the end: the drawables' registry may go before a static would
    if (!ring->drawableRegistered())
        ring->registerDrawable();
}

} // namespace ui::focus
