// The inspector's panels and outline: drawn as screen quads over everything, and the pointer on them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/inspector/inspector.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/text.h"

namespace inspector {
namespace {

constexpr core::Color kPanel{0.08f, 0.07f, 0.14f, 0.84f};
constexpr core::Color kPicked{0.98f, 0.78f, 0.2f, 0.95f};
constexpr core::Color kBox{0.3f, 0.28f, 0.47f, 1};
constexpr core::Color kBoxOn{0.95f, 0.45f, 0.25f, 1};
constexpr core::Color kText{1, 1, 1, 1};
constexpr core::Color kHeading{0.55f, 0.85f, 1, 1};
constexpr core::Color kDim{0.68f, 0.68f, 0.78f, 1};
constexpr core::Color kDark{0.1f, 0.08f, 0.16f, 1};
constexpr core::Color kBar{1, 1, 1, 0.6f};
constexpr int kOrder = 31000;         // above the house adverts' overlay
constexpr float kRepeatAfter = 0.4f;  // a held "+" starts repeating (real seconds) ...
constexpr float kRepeatEvery = 0.06f; // ... this often

struct Box {
    float x = 0, y = 0, w = 0, h = 0; // pixels, y down
    // The right and bottom edges are exclusive, so a point on the edge two rows share belongs to
    // one of them: with rows 24 high starting at y 44 and 68, y = 68 hits only the second.
    bool contains(core::Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class Panel { Tree, Fields };

// One instance serves drawing, the pointer and the public functions. Layouts are rebuilt from it
// whenever needed, so a change made here shows at the next layout without any notification.
struct State {
    core::Engine* engine = nullptr;
    bool allowed = false;
    bool open = false;
    bool pausing = false;
    float gameScale = 1; // the game's own time scale, given back when the pause ends
    // Fetched through get() at each use. A null result is handled as "nothing selected" by the
    // layout.
    core::WeakRef<core::Object> selected;
    // May be out of range between a scroll and the next layOut, which clamps it. Code that changes
    // it need not know how many rows there are.
    int scroll[2] = {0, 0}; // first row shown, per panel
    bool folded[2] = {false, false};
    bool followSelection = false; // scroll the tree to the selection at the next layout
    // A press on a panel: a tap when it lifts where it went down, a scroll when it moves.
    int pressId = -1;
    Panel pressPanel = Panel::Tree;
    core::Vec2 pressAt;
    // The scroll when the press began. Dragging is computed from this and the total distance, so
    // rounding to whole rows does not add up from frame to frame.
    int pressScroll = 0;
    bool dragging = false;
    // A held "-" or "+": which field, which way, and when it repeats next.
    std::string heldWhere;
    // Meaningful only while heldWhere is not empty; that string is what tells a held button from
    // an ordinary press on a panel.
    double heldSteps = 0;
    float heldFor = 0;
};

State& state()
{
    static State s;
    return s;
}

// Where everything is this frame: computed once for drawing and once for the pointer.
struct Layout {
    float scale = 1, row = 24, font = 16, pad = 6;
    Box panel[2], body[2], header[2], pause;
    // total counts rows including those scrolled out of view; visible is how many fit, and 0 for a
    // folded panel.
    int visible[2] = {0, 0}, total[2] = {0, 0};
    struct Hit {
        Box box;
        core::Object* select = nullptr;
        const FieldRow* row = nullptr; // a number's box or a bool's value
        double steps = 0;              // -1 or +1 on a number's box; 0 flips
    };
    std::vector<Hit> hits;
    // Filled before any hit is made and not resized afterwards. Returning the layout moves or
    // elides the vector, which keeps the rows' addresses; copying a Layout would leave the copy's
    // hits pointing into the original.
    std::vector<FieldRow> fields; // the selection's rows (hits point into them)
};

class Overlay final : public render::Drawable {
public:
    void draw(render::DrawList& list) override;
};

std::unique_ptr<Overlay>& overlay()
{
    static std::unique_ptr<Overlay> o;
    return o;
}

int panelIndex(Panel p) { return p == Panel::Tree ? 0 : 1; }

// Draws boxes and left-aligned text, cut (not squeezed) at a width; does nothing without a list.
struct Painter {
    render::DrawList* list = nullptr;
    // Each quad takes the next order number, so within one layer what is drawn later lies over
    // what was drawn earlier. Callers rely on this: backgrounds first, then text.
    int layer = 0, order = kOrder;
    int pixelSize = 16;

    void box(const Box& b, core::Color c)
    {
        if (!list)
            return;
        render::Quad q;
        q.space = render::Space::Screen;
        // Corners run bottom left, bottom right, top right, top left; as y grows downwards, the
        // bottom is y + h.
        q.corners[0] = {b.x, b.y + b.h};
        q.corners[1] = {b.x + b.w, b.y + b.h};
        q.corners[2] = {b.x + b.w, b.y};
        q.corners[3] = {b.x, b.y};
        q.color = c;
        list->quad({layer, order++, 0}, q);
    }
    // A line of the given thickness from a to b.
    void line(core::Vec2 a, core::Vec2 b, float thickness, core::Color c)
    {
        if (!list)
            return;
        const core::Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal points have no direction, and the division below would be by zero.
        if (length <= 0)
            return;
        // Perpendicular to the line and half its thickness long: from (0, 0) to (10, 0) at
        // thickness 4 it is (0, 2), so the quad spans y -2 to 2.
        const core::Vec2 n{-d.y / length * thickness / 2, d.x / length * thickness / 2};
        render::Quad q;
        q.space = render::Space::Screen;
        q.corners[0] = a - n;
        q.corners[1] = b - n;
        q.corners[2] = b + n;
        q.corners[3] = a + n;
        q.color = c;
        list->quad({layer, order++, 0}, q);
    }
    void text(const std::string& s, float x, float y, float maxWidth, core::Color c, bool bold = false)
    {
        if (!list || s.empty() || maxWidth <= 0)
            return;
        render::TextStyle style;
        style.pixelSize = pixelSize;
        style.style = bold ? render::FontStyle::Bold : render::FontStyle::Regular;
        render::TextureRef t = render::renderText(s, style);
        if (!t)
            return;
        const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
        render::Quad q = render::Quad::centered(t, {0, 0}, {w, h}, 0, render::Space::Screen);
        // Narrowing the quad and the texture range by the same share is what cuts the text instead
        // of squeezing it: a 200 pixel text in 120 pixels shows u from 0 to 0.6.
        const float shown = std::min(w, maxWidth);
        q.corners[0] = {x, y + h};
        q.corners[1] = {x + shown, y + h};
        q.corners[2] = {x + shown, y};
        q.corners[3] = {x, y};
        q.uv.u1 = shown / w;
        q.color = c;
        list->quad({layer, order++, 0}, q);
    }
    // Needs no list, so a layout made for the pointer measures the same widths as the drawn one.
    // The bold flag must match the one given to text().
    float width(const std::string& s, bool bold = false) const
    {
        render::TextStyle style;
        style.pixelSize = pixelSize;
        style.style = bold ? render::FontStyle::Bold : render::FontStyle::Regular;
        return static_cast<float>(render::measureText(s, style).width);
    }
};

// A path that does not fit loses its first parts: ".../Card1/Label".
std::string tail(const Painter& p, std::string path, float maxWidth)
{
    while (p.width(path, true) > maxWidth) {
        // Skips the ".../" already put in front; otherwise its own slash would be found again and
        // the loop would never shorten the path. "A/B/C" becomes ".../B/C", then ".../C".
        const std::size_t from = path.rfind(".../", 0) == 0 ? 4 : 0;
        const std::size_t slash = path.find('/', from);
        // Only the last part is left. It may still be too wide, in which case text() cuts it.
        if (slash == std::string::npos)
            break;
        path = ".../" + path.substr(slash + 1);
    }
    return path;
}

void drawOutline(Painter& p, const Layout& l, core::Object& picked)
{
    core::Vec2 c[4];
    if (!screenOutline(picked, c))
        return;
    const float t = 3 * l.scale;
    for (int i = 0; i < 4; ++i) {
        // The dark line goes first and is wider, 5 pixels under 3 at scale 1, leaving a dark rim
        // of 1 pixel on both sides so the outline shows on any background.
        p.line(c[i], c[(i + 1) % 4], t + 2 * l.scale, kDark);
        p.line(c[i], c[(i + 1) % 4], t, kPicked);
    }
    // Its name on a chip above the top-left corner.
    float left = c[0].x, top = c[0].y;
    for (const core::Vec2& v : c) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
    }
    const float w = p.width(picked.name(), true) + 2 * l.pad;
    // Kept on the screen when the object reaches the top edge; the chip then covers part of the
    // outline.
    const float y = std::max(0.0f, top - l.row);
    p.box({left, y, w, l.row}, kPicked);
    p.text(picked.name(), left + l.pad, y + 2 * l.scale, w, kDark, true);
}

// Lays out both panels; draws them when the painter has a list.
Layout layOut(Painter& p)
{
    State& s = state();
    Layout l;
    const render::Screen& screen = render::screen();
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    // As large as a 1280 x 720 window's, grown with the screen, never below what reads at arm's length.
    l.scale = std::max(0.85f, std::min(H / 720.0f, W / 1280.0f * 1.2f));
    l.row = std::round(24 * l.scale);
    l.font = std::round(16 * l.scale);
    l.pad = std::round(6 * l.scale);
    // Set before anything is measured or drawn, because the widths below depend on it.
    p.pixelSize = static_cast<int>(l.font);
    const float margin = 8 * l.scale;
    const float textDown = 2 * l.scale;
    core::Object* picked = s.selected.get();

    if (picked)
        drawOutline(p, l, *picked);

    const std::vector<TreeRow> tree = treeRows(s.engine->world(), picked);
    if (picked)
        l.fields = fieldRows(*picked);
    l.total[0] = static_cast<int>(tree.size());
    // With nothing selected the panel keeps the height of one empty row.
    l.total[1] = picked ? static_cast<int>(l.fields.size()) : 1;
    const float widths[2] = {std::min(W * 0.26f, 290 * l.scale), std::min(W * 0.31f, 350 * l.scale)};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? margin : W - margin - widths[i];
        const float most = H - 2 * margin - 1.5f * l.row;
        // At 1280 x 720, 668 pixels are left for rows of 24, so at most 27 show. At least one row
        // stays on a very low screen, and max(1, total) keeps the clamp's upper bound from falling
        // below its lower one.
        l.visible[i] = s.folded[i] ? 0 : std::clamp(static_cast<int>(most / l.row), 1, std::max(1, l.total[i]));
        l.header[i] = {x, margin, widths[i], 1.5f * l.row};
        l.body[i] = {x, margin + 1.5f * l.row, widths[i], l.row * static_cast<float>(l.visible[i])};
        l.panel[i] = {x, margin, widths[i], l.header[i].h + l.body[i].h + (s.folded[i] ? 0 : l.pad)};
        // The last scroll position that still fills the panel: 100 rows with 27 visible give 73.
        // This clamp runs in pointer layouts as well as drawn ones, and brings in whatever the
        // wheel or a drag left out of range.
        const int most_first = std::max(0, l.total[i] - l.visible[i]);
        s.scroll[i] = std::clamp(s.scroll[i], 0, most_first);
    }
    // Comes after the clamping, as it needs this frame's visible count. A row already in view does
    // not move the list; otherwise it is put near the middle: row 40 with 27 visible scrolls to
    // 27. The request is then cleared, so that the user can scroll away again.
    if (s.followSelection && picked) {
        for (int i = 0; i < l.total[0]; ++i)
            if (tree[static_cast<std::size_t>(i)].object == picked &&
                (i < s.scroll[0] || i >= s.scroll[0] + l.visible[0]))
                s.scroll[0] = std::clamp(i - l.visible[0] / 2, 0, std::max(0, l.total[0] - l.visible[0]));
        s.followSelection = false;
    }

    auto scrollbar = [&](int i) {
        if (l.total[i] <= l.visible[i] || l.visible[i] == 0)
            return;
        const Box& b = l.body[i];
        // Length and offset are shares of the body: with 27 of 100 rows visible in 648 pixels the
        // bar is about 175 long, and at scroll 50 it starts 324 down.
        const float h = b.h * static_cast<float>(l.visible[i]) / static_cast<float>(l.total[i]);
        const float y = b.y + b.h * static_cast<float>(s.scroll[i]) / static_cast<float>(l.total[i]);
        p.box({b.x + b.w - 5 * l.scale, y, 4 * l.scale, h}, kBar);
    };

    // The tree.
    p.box(l.panel[0], kPanel);
    // Measured with the longer label in both states, so the button keeps its size and place when
    // it is pressed.
    const float pauseW = p.width("Paused", true) + 2 * l.pad;
    l.pause = {l.header[0].x + l.header[0].w - l.pad - pauseW, l.header[0].y + l.pad * 0.5f, pauseW, l.row};
    p.box(l.pause, s.pausing ? kBoxOn : kBox);
    p.text(s.pausing ? "Paused" : "Pause", l.pause.x + l.pad, l.pause.y + textDown, pauseW, kText, true);
    p.text((s.folded[0] ? "+ " : "- ") + s.engine->activeSceneName(), l.header[0].x + l.pad, l.header[0].y + l.pad,
           l.pause.x - l.header[0].x - 2 * l.pad, kHeading, true);
    for (int i = s.scroll[0]; i < l.total[0] && i < s.scroll[0] + l.visible[0]; ++i) {
        const TreeRow& r = tree[static_cast<std::size_t>(i)];
        const Box b{l.body[0].x, l.body[0].y + l.row * static_cast<float>(i - s.scroll[0]), l.body[0].w, l.row};
        const bool on = r.object == picked;
        if (on)
            p.box(b, kPicked);
        const float indent = l.pad + 14 * l.scale * static_cast<float>(r.depth);
        const std::string label = (r.hasChildren ? (r.unfolded ? "- " : "+ ") : "   ") + r.object->name();
        p.text(label, b.x + indent, b.y + textDown, b.w - indent - l.pad,
               on ? kDark : (r.object->activeInHierarchy() ? kText : kDim), on);
        // Only rows in view become hits, so a tap cannot reach one that is scrolled out. The
        // object pointer is used at once by the caller and must not be kept with the layout.
        l.hits.push_back({b, r.object});
    }
    scrollbar(0);

    // The selection's rows.
    p.box(l.panel[1], kPanel);
    const Box& head = l.header[1];
    if (!picked) {
        p.text(std::string(s.folded[1] ? "+ " : "- ") + "Tap an object, or a row", head.x + l.pad, head.y + l.pad,
               head.w - 2 * l.pad, kDim);
        return l;
    }
    const std::string fold = s.folded[1] ? "+ " : "- ";
    p.text(fold + tail(p, picked->path(), head.w - 2 * l.pad - p.width(fold, true)), head.x + l.pad, head.y + l.pad,
           head.w - 2 * l.pad, kHeading, true);
    const float boxW = std::round(l.row * 1.2f);
    const Box& body = l.body[1];
    for (int i = s.scroll[1]; i < l.total[1] && i < s.scroll[1] + l.visible[1]; ++i) {
        const FieldRow& f = l.fields[static_cast<std::size_t>(i)];
        const float y = body.y + l.row * static_cast<float>(i - s.scroll[1]);
        if (f.depth == 0) {
            p.text(f.label, body.x + l.pad, y + textDown, body.w - 2 * l.pad, kPicked, true);
            continue;
        }
        const float indent = l.pad + 10 * l.scale * static_cast<float>(f.depth);
        // Labels share one column width whatever their indent, so the values line up below each
        // other.
        const float labelW = body.w * 0.42f;
        p.text(f.label, body.x + indent, y + textDown, labelW - indent, f.depth == 2 ? kDim : kText);
        const float valueX = body.x + labelW;
        float valueW = body.x + body.w - valueX - l.pad;
        // Buttons are offered only on rows that have a setter; other numbers fall through to the
        // plain text below.
        if (f.number && f.set) {
            // Placed from the right edge inwards. At 1280 x 720 the body ends at x = 1272 and the
            // buttons are 29 wide, so plus starts at 1237 and minus at 1204.
            const Box plus{body.x + body.w - l.pad - boxW, y + 2, boxW, l.row - 4};
            const Box minus{plus.x - boxW - 4 * l.scale, y + 2, boxW, l.row - 4};
            p.box(minus, kBox);
            p.box(plus, kBox);
            p.text("-", minus.x + (boxW - p.width("-", true)) / 2, y + textDown - l.scale, boxW, kText, true);
            p.text("+", plus.x + (boxW - p.width("+", true)) / 2, y + textDown - l.scale, boxW, kText, true);
            l.hits.push_back({minus, nullptr, &f, -1});
            l.hits.push_back({plus, nullptr, &f, 1});
            // The value's text now ends before the minus button instead of at the panel's edge:
            // 129 pixels instead of 197 at 1280 x 720.
            valueW = minus.x - valueX - l.pad;
        } else if (f.flag && f.set) {
            const Box check{valueX, y + 4 * l.scale, l.row - 8 * l.scale, l.row - 8 * l.scale};
            p.box(check, kBox);
            if (f.value == "true")
                p.box({check.x + 3 * l.scale, check.y + 3 * l.scale, check.w - 6 * l.scale, check.h - 6 * l.scale},
                      kPicked);
            // The whole value column flips the bool, not just the small box, which makes it easier
            // to hit with a finger.
            l.hits.push_back({{valueX, y, valueW, l.row}, nullptr, &f, 0});
            p.text(f.value, check.x + check.w + l.pad, y + textDown, valueW - check.w - l.pad, kText);
            continue;
        }
        p.text(f.value, valueX, y + textDown, valueW, f.number || f.flag ? kText : kDim);
    }
    scrollbar(1);
    return l;
}

// Runs the same code as drawing, so hits are where the boxes are seen. It is not free of effects:
// the scroll is clamped and a pending followSelection is used up here too.
Layout layOutOnly()
{
    Painter none;
    return layOut(none);
}

void Overlay::draw(render::DrawList& list)
{
    if (!state().open || !state().engine)
        return;
    Painter p;
    p.list = &list;
    // The last sorting layer; the max keeps the index at 0 when no layers are defined.
    p.layer = std::max(0, static_cast<int>(render::sortingLayers().size()) - 1);
    layOut(p);
}

// The first match in the order the hits were added. The result points into the given layout, which
// the caller must keep alive while using it.
const Layout::Hit* hitAt(const Layout& l, core::Vec2 at)
{
    for (const Layout::Hit& h : l.hits)
        if (h.box.contains(at))
            return &h;
    return nullptr;
}

void act(const Layout::Hit& h)
{
    State& s = state();
    if (h.select) {
        select(h.select);
        // Must follow select(), which sets the flag when the selection changes.
        s.followSelection = false; // chosen in the tree: it is in view already
    } else if (h.row && h.steps != 0) {
        nudge(*h.row, h.steps);
    } else if (h.row) {
        flip(*h.row);
    }
}

// The tests go from the most specific area to the least. Pause and the headers act at once and
// leave pressId unset, so the rest of that pointer's movement is ignored; buttons and panels claim
// the pointer for hold() and lift().
void press(const input::Pointer& ptr)
{
    State& s = state();
    const Layout l = layOutOnly();
    // Tested before the headers because the button lies inside the tree's header; the other way
    // round a press on it would fold the tree.
    if (l.pause.contains(ptr.position)) {
        setPausing(!s.pausing);
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (l.header[i].contains(ptr.position)) {
            s.folded[i] = !s.folded[i];
            return;
        }
    if (const Layout::Hit* h = hitAt(l, ptr.position); h && h->row && h->steps != 0) {
        act(*h); // "-" and "+" act at once, and repeat while held
        // The field's identity is copied because the layout, and the row the hit points to, is
        // gone when this function returns.
        s.heldWhere = h->row->where;
        s.heldSteps = h->steps;
        s.heldFor = 0;
        s.pressId = ptr.id;
        return;
    }
    for (Panel panel : {Panel::Tree, Panel::Fields})
        if (l.panel[panelIndex(panel)].contains(ptr.position)) {
            s.pressId = ptr.id;
            s.pressPanel = panel;
            s.pressAt = ptr.position;
            s.pressScroll = s.scroll[panelIndex(panel)];
            s.dragging = false;
            return;
        }
    // On the game: pick what is there.
    select(pickNext(ptr.position, s.selected.get()));
}

void hold(const input::Pointer& ptr)
{
    State& s = state();
    if (!s.heldWhere.empty()) {
        // Real time, so a held button also repeats while the pause has the game's time scale at 0.
        s.heldFor += core::time().unscaledDeltaTime;
        if (s.heldFor < kRepeatAfter)
            return;
        // Takes off one interval instead of starting at zero: from 0.4 the timer drops to 0.34 and
        // reaches the threshold again 0.06 seconds later.
        s.heldFor -= kRepeatEvery;
        const Layout l = layOutOnly();
        const Layout::Hit* h = hitAt(l, ptr.position);
        // Found afresh in a new layout and compared by field and direction. When the pointer has
        // slid off the button nothing is changed, and sliding back resumes the repeating.
        if (h && h->row && h->row->where == s.heldWhere && h->steps == s.heldSteps)
            nudge(*h->row, h->steps);
        return;
    }
    const float dy = ptr.position.y - s.pressAt.y;
    const float row = layOutOnly().row;
    // Half a row of play, so a slightly unsteady tap still counts as one. Once set, the flag stays
    // until the pointer lifts, even if it returns to where it began.
    if (std::abs(dy) > row / 2)
        s.dragging = true;
    // The rows follow the finger: 60 pixels up with rows of 24 is -2.5, rounded to -3, so the list
    // scrolls 3 rows further down.
    if (s.dragging)
        s.scroll[panelIndex(s.pressPanel)] = s.pressScroll - static_cast<int>(std::lround(dy / row));
}

void lift(const input::Pointer& ptr)
{
    State& s = state();
    // Read before the lines below clear the state it depends on.
    const bool tap = s.heldWhere.empty() && !s.dragging;
    s.pressId = -1;
    s.heldWhere.clear();
    s.dragging = false;
    if (!tap)
        return;
    const Layout l = layOutOnly();
    // Only tree rows and bools act on lifting. Their steps are 0; "-" and "+" have already acted
    // in press().
    if (const Layout::Hit* h = hitAt(l, ptr.position); h && h->steps == 0)
        act(*h);
}

void everyFrame()
{
    State& s = state();
    if (!s.allowed)
        return;
    if (input::keyDown(input::Key::F1)) {
        // Consumed so that later readers of the key in this frame do not react to it as well.
        input::consumeKeyDown(input::Key::F1);
        setOpen(!s.open);
    }
    if (!s.open)
        return;
    if (const int notches = input::wheel(); notches != 0) {
        core::Vec2 at;
        if (input::mousePosition(at)) {
            const Layout l = layOutOnly();
            // Not clamped here; the next layout does that.
            for (int i = 0; i < 2; ++i)
                if (l.panel[i].contains(at))
                    s.scroll[i] -= 3 * notches;
        }
    }
    for (const input::Pointer& p : input::pointers()) {
        // One pointer at a time: while a press is claimed, a second finger going down is ignored.
        if (p.phase == input::PointerPhase::Began) {
            if (s.pressId < 0)
                press(p);
        } else if (p.id == s.pressId) {
            if (p.phase == input::PointerPhase::Ended)
                lift(p);
            else
                hold(p);
        }
    }
    input::takePointers(); // the game's gestures do not see what the inspector took
}

// At the end of the frame, so the next frame's physics and updates see it: the game may have set its own
// time scale meanwhile (a pause panel closing); that is what it gets back when the pause ends.
void holdThePause()
{
    State& s = state();
    if (!s.pausing)
        return;
    // Only a value the game has set is remembered. Without this test the inspector's own 0 would
    // replace gameScale and time would stand still after the pause. If the game sets 0.5 during
    // the pause, 0.5 is what it gets back.
    if (core::time().timeScale != 0)
        s.gameScale = core::time().timeScale;
    core::time().timeScale = 0;
}

} // namespace

void install(core::Engine& engine, bool allowedHere)
{
    State& s = state();
    // The pause has to end before the state is reset, as gameScale would be lost with it and the
    // time scale would stay at 0.
    if (s.engine && s.pausing)
        setPausing(false);
    s = State{};
    s.engine = &engine;
    s.allowed = allowedHere;
    overlay() = std::make_unique<Overlay>();
    overlay()->registerDrawable();
    engine.addHook(core::Phase::Input, everyFrame);
    engine.addHook(core::Phase::Draw, holdThePause);
    // Scroll positions and a press in progress refer to the old scene's rows. Open, folded and
    // pausing carry over to the new scene.
    engine.addHook(core::Phase::SceneLoaded, [] {
        state().scroll[0] = state().scroll[1] = 0;
        state().pressId = -1;
        state().heldWhere.clear();
    });
}

bool allowed() { return state().allowed; }

void setAllowed(bool allowedNow)
{
    state().allowed = allowedNow;
    if (!allowedNow)
        setOpen(false);
}

bool isOpen() { return state().open; }

// Closing ends the pause and drops a press in progress, but keeps the selection, scroll and
// folding for the next opening.
void setOpen(bool open)
{
    State& s = state();
    if (open && !s.allowed)
        return;
    if (s.open != open)
        core::log(open ? "inspector: open (F1 closes)" : "inspector: closed");
    s.open = open;
    if (!open) {
        setPausing(false);
        s.pressId = -1;
        s.heldWhere.clear();
    }
}

bool pausing() { return state().pausing; }

void setPausing(bool pause)
{
    State& s = state();
    // A repeated call must not get through: pausing twice would save the 0 as the game's scale.
    // Ending a pause is allowed when closed, because setOpen() clears open before it calls this.
    if (pause == s.pausing || (pause && !s.open))
        return;
    s.pausing = pause;
    if (pause) {
        s.gameScale = core::time().timeScale;
        core::time().timeScale = 0;
    } else {
        core::time().timeScale = s.gameScale;
    }
    core::log(pause ? "inspector: game time paused" : "inspector: game time runs");
}

core::Object* selected() { return state().selected.get(); }

// Null clears the selection. Choosing the same object again changes nothing, so the field panel
// keeps its scroll; a new one starts at its first row and asks the tree to bring it into view.
void select(core::Object* object)
{
    State& s = state();
    if (object == s.selected.get())
        return;
    s.selected = core::WeakRef<core::Object>(object);
    s.scroll[1] = 0;
    s.followSelection = true;
    if (object)
        core::log("inspector: selected ", object->path());
}

} // namespace inspector
