/*
 * Builds each truck's scene objects from its list of parts: the assembled truck with slots, dirt
 * and bubbles, a faint look made of outlines, and the scrolling list of part icons. A part's index
 * in truck.parts links the three, as it names the slot and the icon and numbers the ghost, so
 * reordering the parts renames them all. Dirt and bubbles are only placed here; their components
 * come from the templates built by dirtTemplate and bubbleTemplate, which are matched by name.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tools/garagegen/garage_scene.h"

namespace garagegen {

namespace {

// A small fixed generator so the scene file is the same on every run.
struct Lcg {
    std::uint32_t state;
    explicit Lcg(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float next() // 0..1
    {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Box {
    float x0, y0, x1, y1;
    bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The part's box, shrunk to where its picture mostly is.
Box coreBox(const Part& p, float keep)
{
    // x and y are the centre. A part 2 wide with keep 0.8 reaches 0.8 to either side instead of 1.
    return {p.x - p.w * keep / 2, p.y - p.h * keep / 2, p.x + p.w * keep / 2, p.y + p.h * keep / 2};
}

// Parts not named here stay free of dirt. Each spot takes three random draws in assembledTruck, so
// changing a count also shifts the later dirt and the bubble sizes of that truck.
int dirtSpotsFor(const std::string& part)
{
    if (part == "body")
        return 3;
    if (part == "cab" || part == "wheel_back" || part == "wheel_front" || part == "decoration")
        return 1;
    return 0;
}

// Bubble centres spread evenly over the truck: farthest-point picks from a fine grid inside its parts.
std::vector<std::pair<float, float>> bubbleSpots(const Truck& truck)
{
    std::vector<Box> boxes;
    for (const Part& p : truck.parts)
        boxes.push_back(coreBox(p, 0.8f));
    std::vector<std::pair<float, float>> candidates;
    for (float y = -1.2f; y <= 2.4f; y += 0.05f)
        for (float x = -2.4f; x <= 2.4f; x += 0.05f)
            if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.contains(x, y); }))
                candidates.emplace_back(x, y);
    std::vector<std::pair<float, float>> picked;
    // For each candidate, the distance to the closest bubble picked so far; the maximum means none
    // has been picked yet.
    std::vector<float> nearest(candidates.size(), std::numeric_limits<float>::max());
    std::size_t next = 0;
    float best = std::numeric_limits<float>::max();
    // The first pick is the candidate closest to (0, -0.1), which makes the start independent of
    // any earlier bubble.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        float d = std::hypot(candidates[i].first, candidates[i].second + 0.1f);
        if (d < best) {
            best = d;
            next = i;
        }
    }
    // Each round adds the chosen point, lowers the distances it shortens, and takes the point left
    // farthest from all picks as the next one. Starting far at -1 lets a distance of 0 win, so
    // next is set in every round. With fewer candidates than kBubbleCount, points repeat; with
    // none, the result is empty.
    while (static_cast<int>(picked.size()) < kBubbleCount && !candidates.empty()) {
        picked.push_back(candidates[next]);
        float far = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            float d =
                std::hypot(candidates[i].first - picked.back().first, candidates[i].second - picked.back().second);
            nearest[i] = std::min(nearest[i], d);
            if (nearest[i] > far) {
                far = nearest[i];
                next = i;
            }
        }
    }
    return picked;
}

// Three decimals keep the scene text short: 0.12345 becomes 123.45, then 123, then 0.123.
float round3(float v) { return std::round(v * 1000) / 1000; }

} // namespace

std::string dirtTemplateName(int kind) { return "GarageDirt" + std::to_string(kind); }

Obj bubbleTemplate()
{
    // Hidden until the soap goes on; washed off one by one.
    Obj bubble(kBubbleTemplate);
    bubble.tagged("soapBubble")
        .with("SpriteRenderer", sprite("soap_bubble", "Default", 40, {{"enabled", false}}))
        .with("CircleCollider2D", {{"enabled", false}, {"radius", 0.3}});
    return bubble;
}

Obj dirtTemplate(int kind)
{
    // Shown when the truck is built, rubbed off with the sponge.
    Obj dirt(dirtTemplateName(kind));
    dirt.tagged("dust").inactive();
    dirt.with("SpriteRenderer", sprite("dirt_" + std::to_string(kind), "Default", 30))
        .with("CircleCollider2D", {{"radius", 0.28}});
    return dirt;
}

// These paths repeat the names given in assembledTruck and partsList, so a renamed object needs
// its path changed too.
std::string truckPath(int truck) { return "Base/Trucks/Truck" + std::to_string(truck); }
std::string partsListPath(int truck) { return "Canvas/PartsPanel/PartsList" + std::to_string(truck); }

Obj assembledTruck(const Truck& truck)
{
    Obj t("Truck" + std::to_string(truck.index));
    // The "ready" look once the tank is full: the engine idles and the truck shakes on its wheels.
    Json ready = loopClip(0.24f, {track("position", {{0, {-0.5, 0}}, {0.12, {-0.5, 0.05}}, {0.24, {-0.5, 0}}})});
    ready["name"] = "Ready";
    Json idle = {{"name", "Idle"}, {"duration", 1}, {"loop", true}, {"tracks", Json::array()}};
    // The animator starts disabled and in Idle, whose clip has no tracks. Ready plays only once
    // the component is enabled and the bool "1" is true; no transition leads back.
    t.with(
        "Animator",
        {{"enabled", false},
         {"controller",
          {{"parameters", {{{"name", "1"}, {"type", "bool"}, {"default", false}}}},
           {"defaultState", "Idle"},
           {"states", {idle, ready}},
           {"transitions", {{{"from", "Idle"}, {"to", "Ready"}, {"conditions", {{{"param", "1"}, {"is", true}}}}}}}}}});
    // Seeded by the truck's index, so trucks differ from each other but not between runs. Dirt and
    // then bubbles draw from this one stream, so the order of the calls below decides the layout.
    Lcg random(static_cast<std::uint32_t>(truck.index));
    for (std::size_t i = 0; i < truck.parts.size(); ++i) {
        const Part& p = truck.parts[i];
        Obj slot(std::to_string(i));
        slot.at(p.x, p.y).inactive();
        // Orders count up from 10 by part, under the dirt at 30 and the bubbles at 40. That holds
        // for up to 20 parts.
        slot.with("SpriteRenderer", sprite(p.outline, "Default", 10 + static_cast<int>(i)))
            .with("BoxCollider2D", {{"isTrigger", true}, {"size", {p.w, p.h}}});
        for (int d = 0, n = dirtSpotsFor(p.part); d < n; ++d) {
            // Offsets are from the slot's centre: at most 0.275 of the width and 0.225 of the
            // height either way, so a spot's centre stays inside the part's box.
            const float dx = (random.next() - 0.5f) * p.w * 0.55f;
            const float dy = (random.next() - 0.5f) * p.h * 0.45f;
            // Gives 1 to 4: a draw of 0.6 becomes 2.4, then 2, then kind 3. A template must exist
            // for each of the four.
            const int kind = 1 + static_cast<int>(random.next() * 4) % 4;
            Obj dirt("Dirt" + std::to_string(d));
            dirt.fromTemplate(dirtTemplateName(kind)).at(round3(dx), round3(dy));
            slot.add(std::move(dirt));
        }
        t.add(std::move(slot));
    }
    Obj holder("Bubbles");
    int k = 0;
    for (auto [x, y] : bubbleSpots(truck)) {
        Obj bubble("Bubble" + std::to_string(k++));
        // One draw per bubble, for a scale from 0.75 up to 1.1.
        bubble.fromTemplate(kBubbleTemplate).at(round3(x), round3(y)).scaled(round3(0.75f + random.next() * 0.35f));
        holder.add(std::move(bubble));
    }
    t.add(std::move(holder));
    return t;
}

Obj truckLook(const Truck& truck)
{
    Obj look("Look" + std::to_string(truck.index));
    look.inactive();
    for (std::size_t i = 0; i < truck.parts.size(); ++i) {
        const Part& p = truck.parts[i];
        Obj ghost("Ghost" + std::to_string(i));
        // Same place and outline as the slot of that index in assembledTruck, but with orders from
        // 1.
        ghost.at(p.x, p.y).with("SpriteRenderer",
                                sprite(p.outline, "Default", 1 + static_cast<int>(i), {{"color", "#ffffff59"}}));
        look.add(std::move(ghost));
    }
    return look;
}

Obj partsList(const Truck& truck)
{
    // Rows of icons: the long body alone, then pairs, then the three small parts.
    static const std::vector<std::vector<std::string>> kRows = {
        {"body"}, {"cab", "decoration"}, {"wheel_back", "wheel_front"}, {"exhaust", "bumper", "lights"}};
    // One height for each row of kRows, read by the same index; a new row needs its height here.
    static const float kRowHeight[] = {110, 140, 120, 100};
    constexpr float kWidth = 200, kTop = 12, kGap = 8;

    // The scroll components find their objects by full path, so the names Content, Viewport,
    // Scrollbar and Handle below must agree with the strings built from this.
    const std::string path = partsListPath(truck.index);
    Obj icons("Content");
    float y = -kTop;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        const auto& row = kRows[r];
        const float cellW = kWidth / static_cast<float>(row.size());
        const float rowH = kRowHeight[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            auto it =
                std::find_if(truck.parts.begin(), truck.parts.end(), [&](const Part& p) { return p.part == row[c]; });
            // A part the truck lacks leaves its cell empty; the row still takes its full height.
            if (it == truck.parts.end())
                continue;
            const Part& p = *it;
            const int index = static_cast<int>(it - truck.parts.begin());
            const float wPx = p.w * 100, hPx = p.h * 100;
            // The tightest of cell width, row height and 0.9 wins. A body of 3 by 1 is 300 by 100
            // here: 188 / 300 = 0.627 and 96 / 100 = 0.96, so the scale is 0.627.
            const float s = round3(std::min({(cellW - 12) / wPx, (rowH - 14) / hPx, 0.9f}));
            Obj icon(std::to_string(index));
            icon.tagged("TruckPart").scaled(s);
            // The rectangle and the collider keep the unscaled size, as the icon's scale shrinks
            // both. Positions count from the top middle of Content, hence the negative y.
            icon.with("Rect",
                      rect(-kWidth / 2 + cellW * (static_cast<float>(c) + 0.5f), y - rowH / 2, wPx, hPx, 0.5f, 1))
                .with("Image", {{"sprite", p.sprite}})
                .with("BoxCollider2D", {{"size", {wPx, hPx}}})
                .with("ItemsDrag");
            icons.add(std::move(icon));
        }
        y -= rowH + kGap;
    }
    // y has gone down past all the rows: 12 + 470 of rows + 4 gaps of 8 = 514, and the bottom
    // margin makes it 526. The list is 500 high, so there is a little to scroll.
    const float contentHeight = -y + kTop;
    icons.with("Rect", {{"anchorMin", {0, 1}},
                        {"anchorMax", {1, 1}},
                        {"pivot", {0.5, 1}},
                        {"anchoredPosition", {0, 0}},
                        {"sizeDelta", {0, contentHeight}}});

    Obj bar("Scrollbar");
    Obj handle("Handle");
    handle.with("Rect", stretch()).with("Image", {{"color", "#ffd21f"}});
    bar.with("Rect", {{"anchorMin", {1, 0}},
                      {"anchorMax", {1, 1}},
                      {"pivot", {1, 0.5}},
                      {"anchoredPosition", {8, 0}},
                      {"sizeDelta", {10, -30}}})
        .with("Image", {{"color", "#2b214633"}})
        .with("Scrollbar", {{"handleRect", path + "/Viewport/Scrollbar/Handle"}, {"direction", 2}, {"transition", 0}});
    bar.add(std::move(handle));

    Obj viewport("Viewport");
    viewport.with("Rect", stretch());
    viewport.add(std::move(bar));
    viewport.add(std::move(icons));

    Obj list("PartsList" + std::to_string(truck.index));
    list.inactive();
    list.with("Rect", rect(-4, -31, 228, 500))
        .with("ScrollRect", {{"content", path + "/Viewport/Content"},
                             {"viewport", path + "/Viewport"},
                             {"horizontal", false},
                             {"vertical", true},
                             {"movementType", 2},
                             {"verticalScrollbar", path + "/Viewport/Scrollbar"}});
    list.add(std::move(viewport));
    return list;
}

} // namespace garagegen
