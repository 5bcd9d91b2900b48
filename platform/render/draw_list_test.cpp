/*
 * Checks sorting, the drawable registry, mesh storage and layer lookup without opening a display.
 * Tagged objects each submit one quad carrying a label, and drawOrder() collects, sorts and reads
 * the labels back. The registry is global to the process, so a test must leave no drawable
 * registered for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sorting_layers.h"

namespace {
struct Tagged : render::Drawable {
    render::SortKey key;
    std::vector<int>* out = nullptr;
    int label = 0;
    void draw(render::DrawList& list) override
    {
        render::Quad q;
        q.uv.u0 = static_cast<float>(label); // carries the label through the list
        list.quad(key, q);
    }
};

// Looks items up in quads() without testing isMesh, so it works only while the registered
// drawables submit nothing but quads.
std::vector<int> drawOrder()
{
    render::DrawList list;
    render::collectDrawables(list);
    list.sort();
    std::vector<int> order;
    for (const auto& item : list.items())
        order.push_back(static_cast<int>(list.quads()[item.index].uv.u0));
    return order;
}
} // namespace

// Layer first, then order in layer, then depth (farther first), then the order things were submitted.
TEST(DrawListTest, SortsByLayerOrderDepthThenSubmission)
{
    struct Entry {
        int label;
        render::SortKey key;
    };
    const std::vector<Entry> entries = {
        {1, {1, 0, 0}}, {2, {0, 5, 0}},  {3, {0, -1, 0}}, {4, {1, 0, 2}}, // depth 2 is behind depth 0
        {5, {0, 5, 0}}, {6, {2, -9, 9}}, {7, {1, 0, -1}},
    };
    // Created at full size because the registry keeps addresses and a Drawable cannot be copied.
    std::vector<Tagged> drawables(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        drawables[i].label = entries[i].label;
        drawables[i].key = entries[i].key;
        drawables[i].registerDrawable();
    }
    // Layer 0 gives 3 (order -1), then 2 and 5, tied and so in submission order; layer 1 gives 4,
    // 1, 7 by falling depth; 6 comes last, as its layer outranks its order of -9.
    EXPECT_EQ(drawOrder(), (std::vector<int>{3, 2, 5, 4, 1, 7, 6}));

    // Unregistering keeps the others in their submission order.
    drawables[1].unregisterDrawable();
    // This collection also closes the hole, so registering again appends at the end instead of
    // reusing the old slot.
    EXPECT_EQ(drawOrder(), (std::vector<int>{3, 5, 4, 1, 7, 6}));
    drawables[1].registerDrawable(); // registered again: now the last submitted of its key
    EXPECT_EQ(drawOrder(), (std::vector<int>{3, 5, 2, 4, 1, 7, 6}));
}

TEST(DrawListTest, DestroyedDrawableIsNoLongerAsked)
{
    auto* d = new Tagged;
    d->registerDrawable();
    const std::size_t before = render::drawableCount();
    // No unregisterDrawable() call here: the base destructor has to do it.
    delete d;
    EXPECT_EQ(render::drawableCount(), before - 1);
    EXPECT_TRUE(drawOrder().empty());
}

TEST(DrawListTest, MeshCopiesItsVerticesAndKeepsBounds)
{
    render::DrawList list;
    std::vector<render::Vertex> v = {{{-1, 0}}, {{2, 0}}, {{0, 3}}};
    std::vector<int> i = {0, 1, 2};
    list.mesh({}, {nullptr, nullptr, v, i, render::Space::World});
    v[0].position = {100, 100}; // the list has its own copy
    ASSERT_EQ(list.meshes().size(), 1u);
    EXPECT_EQ(list.vertices()[0].position, (core::Vec2{-1, 0}));
    EXPECT_EQ(list.meshes()[0].min, (core::Vec2{-1, 0}));
    // No single vertex is at {2, 3}: x comes from the second and y from the third.
    EXPECT_EQ(list.meshes()[0].max, (core::Vec2{2, 3}));
}

TEST(DrawListTest, SortingLayersByNameWithUnknownAsDefault)
{
    render::setSortingLayers({"Background", "Default", "10", "13", "UI", "Particle"});
    EXPECT_EQ(render::sortingLayerIndex("Background"), 0);
    EXPECT_EQ(render::sortingLayerIndex("13"), 3);
    EXPECT_EQ(render::sortingLayerIndex("Particle"), 5);
    // Default stands second in the list, so a fallback to plain index 0 would fail here.
    EXPECT_EQ(render::sortingLayerIndex("NoSuchLayer"), 1);
}
