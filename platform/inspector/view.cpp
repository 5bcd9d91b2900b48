// The inspector's panels: drawn as screen quads over everything, and the taps on them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/inspector/inspector.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/text.h"

namespace inspector {
namespace {

constexpr core::Color kPanel{0.08f, 0.07f, 0.14f, 0.86f};
constexpr core::Color kRowPicked{0.98f, 0.78f, 0.2f, 0.95f};
constexpr core::Color kBox{0.3f, 0.28f, 0.45f, 1};
constexpr core::Color kText{1, 1, 1, 1};
constexpr core::Color kHeading{0.55f, 0.85f, 1, 1};
constexpr core::Color kDim{0.7f, 0.7f, 0.78f, 1};
constexpr core::Color kDark{0.1f, 0.08f, 0.16f, 1};
constexpr int kOrder = 31000; // above the house adverts' overlay

struct Box {
    float x, y, w, h; // pixels, y down
    bool contains(core::Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Where everything is this frame: computed once for drawing and for hit tests alike.
struct Layout {
    float scale = 1, row = 22, font = 15;
    Box tree{}, fields{};
    struct Hit {
        Box box;
        core::Object* select = nullptr;
        core::Component* component = nullptr;
        const reflect::FieldInfo* field = nullptr;
        double delta = 0; // nudge; 0 with a field: flip
    };
    std::vector<Hit> hits;
};

struct State {
    core::Engine* engine = nullptr;
    bool allowed = false;
    bool open = false;
    core::WeakRef<core::Object> selected;
};

State& state()
{
    static State s;
    return s;
}

class Overlay final : public render::Drawable {
public:
    void draw(render::DrawList& list) override;
};

std::unique_ptr<Overlay>& overlay()
{
    static std::unique_ptr<Overlay> o;
    return o;
}

// Lays out both panels; `paint` draws them when given.
Layout layOut(render::DrawList* paint)
{
    Layout l;
    const render::Screen& screen = render::screen();
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    l.scale = std::max(0.6f, H / 720.0f);
    l.row = 24 * l.scale;
    l.font = 16 * l.scale;
    const float margin = 8 * l.scale;
    l.tree = {margin, margin, std::min(W * 0.3f, 380 * l.scale), H - 2 * margin};
    l.fields = {W - margin - std::min(W * 0.36f, 460 * l.scale), margin, std::min(W * 0.36f, 460 * l.scale),
                H - 2 * margin};

    const int layer = std::max(0, static_cast<int>(render::sortingLayers().size()) - 1);
    int order = kOrder;
    auto box = [&](const Box& b, core::Color c) {
        if (!paint)
            return;
        render::Quad q;
        q.space = render::Space::Screen;
        q.corners[0] = {b.x, b.y + b.h};
        q.corners[1] = {b.x + b.w, b.y + b.h};
        q.corners[2] = {b.x + b.w, b.y};
        q.corners[3] = {b.x, b.y};
        q.color = c;
        paint->quad({layer, order++, 0}, q);
    };
    // Left-aligned text, cut to maxWidth.
    auto text = [&](const std::string& s, float x, float y, float maxWidth, core::Color c, bool bold = false) {
        if (!paint || s.empty() || maxWidth <= 0)
            return;
        render::TextStyle style;
        style.pixelSize = static_cast<int>(std::lround(l.font));
        style.style = bold ? render::FontStyle::Bold : render::FontStyle::Regular;
        render::TextureRef t = render::renderText(s, style);
        if (!t)
            return;
        float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
        render::Quad q = render::Quad::centered(t, {0, 0}, {w, h}, 0, render::Space::Screen);
        const float shown = std::min(w, maxWidth);
        q.corners[0] = {x, y + h};
        q.corners[1] = {x + shown, y + h};
        q.corners[2] = {x + shown, y};
        q.corners[3] = {x, y};
        q.uv.u1 = shown / w; // the rest is cut off, not squeezed
        q.color = c;
        paint->quad({layer, order++, 0}, q);
    };

    State& s = state();
    core::Object* picked = s.selected.get();
    // The tree.
    box(l.tree, kPanel);
    const float pad = 6 * l.scale;
    text("Scene: " + s.engine->activeSceneName() + "   (F1 closes)", l.tree.x + pad, l.tree.y + pad, l.tree.w - 2 * pad,
         kHeading, true);
    const std::vector<TreeRow> rows = treeRows(s.engine->world(), picked);
    const int visible = std::max(1, static_cast<int>((l.tree.h - l.row * 1.5f) / l.row));
    int first = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].object == picked)
            first = std::max(0, i - visible / 2); // keep the selection in view
    first = std::min(first, std::max(0, static_cast<int>(rows.size()) - visible));
    for (int i = first; i < static_cast<int>(rows.size()) && i < first + visible; ++i) {
        const TreeRow& r = rows[i];
        Box b{l.tree.x, l.tree.y + l.row * 1.5f + l.row * static_cast<float>(i - first), l.tree.w, l.row};
        const bool on = r.object == picked;
        if (on)
            box(b, kRowPicked);
        const float indent = pad + 14 * l.scale * static_cast<float>(r.depth);
        std::string label =
            (r.hasChildren ? (on || (picked && picked->parent() && r.object == picked->parent()) ? "- " : "+ ")
                           : "  ") +
            r.object->name();
        text(label, b.x + indent, b.y + 2 * l.scale, b.w - indent - pad,
             on ? kDark : (r.object->activeInHierarchy() ? kText : kDim), on);
        l.hits.push_back({b, r.object});
    }

    // The selected object's components and fields.
    box(l.fields, kPanel);
    if (!picked) {
        text("Tap an object, or a row of the tree", l.fields.x + pad, l.fields.y + pad, l.fields.w - 2 * pad, kDim);
        return l;
    }
    text(picked->path(), l.fields.x + pad, l.fields.y + pad, l.fields.w - 2 * pad, kHeading, true);
    const float boxW = l.row * 1.1f;
    float y = l.fields.y + l.row * 1.5f;
    for (const FieldRow& f : fieldRows(*picked)) {
        if (y + l.row > l.fields.y + l.fields.h)
            break;
        if (!f.component) {
            text(f.label, l.fields.x + pad, y + 2 * l.scale, l.fields.w - 2 * pad, kRowPicked, true);
        } else {
            const float labelW = l.fields.w * 0.42f;
            text(f.label, l.fields.x + pad + 10 * l.scale, y + 2 * l.scale, labelW - 10 * l.scale, kText);
            const float valueX = l.fields.x + labelW + pad;
            float valueW = l.fields.x + l.fields.w - valueX - pad;
            if (f.number) {
                Box minus{l.fields.x + l.fields.w - pad - 2 * boxW - 4 * l.scale, y + 1, boxW, l.row - 2};
                Box plus{l.fields.x + l.fields.w - pad - boxW, y + 1, boxW, l.row - 2};
                box(minus, kBox);
                box(plus, kBox);
                text("-", minus.x + boxW * 0.38f, y + 1, boxW, kText, true);
                text("+", plus.x + boxW * 0.3f, y + 1, boxW, kText, true);
                const bool whole = f.value.find_first_of(".e") == std::string::npos;
                l.hits.push_back({minus, nullptr, f.component, f.field, whole ? -1.0 : -0.1});
                l.hits.push_back({plus, nullptr, f.component, f.field, whole ? 1.0 : 0.1});
                valueW -= 2 * boxW + 8 * l.scale;
            } else if (f.flag) {
                l.hits.push_back({{valueX, y, valueW, l.row}, nullptr, f.component, f.field, 0});
            }
            text(f.value, valueX, y + 2 * l.scale, valueW, f.number || f.flag ? kText : kDim);
        }
        y += l.row;
    }
    return l;
}

void Overlay::draw(render::DrawList& list)
{
    if (state().open && state().engine)
        layOut(&list);
}

void everyFrame()
{
    State& s = state();
    if (!s.allowed)
        return;
    if (input::keyDown(input::Key::F1))
        setOpen(!s.open);
    if (!s.open)
        return;
    for (const input::Pointer& p : input::pointers()) {
        if (p.phase != input::PointerPhase::Began)
            continue;
        const Layout l = layOut(nullptr);
        bool handled = false;
        for (const Layout::Hit& h : l.hits) {
            if (!h.box.contains(p.position))
                continue;
            handled = true;
            if (h.select)
                select(h.select);
            else if (h.field && h.delta != 0)
                nudge(*h.component, *h.field, h.delta);
            else if (h.field)
                flip(*h.component, *h.field);
            break;
        }
        if (!handled && !l.tree.contains(p.position) && !l.fields.contains(p.position))
            select(pick(p.position));
    }
}

} // namespace

void install(core::Engine& engine, bool allowedHere)
{
    State& s = state();
    s.engine = &engine;
    s.allowed = allowedHere;
    s.open = false;
    s.selected = {};
    overlay() = std::make_unique<Overlay>();
    overlay()->registerDrawable();
    engine.addHook(core::Phase::Input, everyFrame);
}

bool allowed() { return state().allowed; }

void setAllowed(bool allowedNow)
{
    state().allowed = allowedNow;
    if (!allowedNow)
        setOpen(false);
}
bool isOpen() { return state().open; }

void setOpen(bool open)
{
    State& s = state();
    if (open && !s.allowed)
        return;
    if (s.open != open)
        core::log(open ? "inspector: open (F1 closes)" : "inspector: closed");
    s.open = open;
}

core::Object* selected() { return state().selected.get(); }
void select(core::Object* object) { state().selected = core::WeakRef<core::Object>(object); }

} // namespace inspector
