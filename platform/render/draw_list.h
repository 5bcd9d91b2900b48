#pragma once
// What drawables hand the renderer each frame: textured quads and triangle meshes, each with a sort key.
// The renderer sorts by sorting layer, then order in layer, then depth (larger z is farther from the
// camera and drawn first), then submission order, culls what lies outside the view and draws the rest.
//
//   void Wheel::draw(render::DrawList& list)
//   {
//       render::Quad q = render::Quad::centered(sprite, {x, y}, sprite->size(), angleDegrees);
//       list.quad({layerIndex, orderInLayer, z}, q);
//   }
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace render {

struct SortKey {
    int layer = 0;   // index into the sorting layers (sorting_layers.h)
    int order = 0;   // order in layer: higher draws on top
    float depth = 0; // world z: larger is farther, drawn first
};

// World: world units, y up, seen through the main camera. Screen: pixels, y down, top-left origin,
// drawn over nothing in particular (sorted with everything else) and never culled.
enum class Space : std::uint8_t { World, Screen };

// Texture coordinates, 0..1, (0, 0) the top-left of the picture.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct Quad {
    SpriteRef sprite;   // either a sprite (picked at the right raster size) ...
    TextureRef texture; // ... or a texture (text, run-time pictures)
    // Corners in order bottom-left, bottom-right, top-right, top-left of the picture.
    core::Vec2 corners[4];
    UvRect uv;
    core::Color color = core::Color::white(); // multiplies the picture; alpha 0..1
    bool flipX = false;
    bool flipY = false;
    Space space = Space::World;

    // A sprite's quad placed by its pivot at `position`, `size` in world units (usually sprite->size()
    // times the scale), rotated by `angleDegrees` counter-clockwise about the position.
    static Quad centered(SpriteRef sprite, core::Vec2 position, core::Vec2 size, float angleDegrees = 0);
    // A texture's quad centred on `center`, `size` in the units of `space`.
    static Quad centered(TextureRef texture, core::Vec2 center, core::Vec2 size, float angleDegrees = 0,
                         Space space = Space::World);
    // A sprite's quad under any placement (an object's transform().localToWorld(): position, rotation,
    // scale of it and its parents); the sprite's bounds are its local rectangle.
    static Quad placed(SpriteRef sprite, const core::Affine& localToWorld);
};

struct Vertex {
    core::Vec2 position = {};                 // world units, or pixels in Space::Screen
    core::Color color = core::Color::white(); // multiplies the texture (or is the colour, untextured)
    core::Vec2 uv = {};                       // 0..1, ignored without a texture
};

struct MeshDraw {
    SpriteRef sprite;   // optional picture for the triangles
    TextureRef texture; // optional, used when there is no sprite
    std::span<const Vertex> vertices;
    std::span<const int> indices; // three per triangle; empty = vertices taken three at a time
    Space space = Space::World;
};

class DrawList {
public:
    struct Item {
        SortKey key;
        std::uint32_t sequence; // submission order
        bool isMesh;
        std::uint32_t index; // into quads() or meshes()
    };
    struct MeshItem {
        SpriteRef sprite;
        TextureRef texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        Space space;
        core::Vec2 min, max; // bounds of the vertices, for culling
    };

    void quad(const SortKey& key, const Quad& quad);
    // Copies the vertices and indices, so the caller may reuse its buffers.
    void mesh(const SortKey& key, const MeshDraw& mesh);

    void clear();
    // Stable sort into drawing order.
    void sort();
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<MeshItem>& meshes() const { return meshes_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Item> items_;
    std::vector<Quad> quads_;
    std::vector<MeshItem> meshes_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// Anything that draws: a component implements draw() and calls registerDrawable() in onEnable and
// unregisterDrawable() in onDisable. The renderer asks every registered drawable, in registration order,
// each frame. Destroying a drawable unregisters it.
class Drawable {
public:
    Drawable() = default;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    virtual ~Drawable();
    virtual void draw(DrawList& list) = 0;

    void registerDrawable();
    void unregisterDrawable();
    bool drawableRegistered() const { return slot_ >= 0; }

private:
    friend void collectDrawables(DrawList& list);
    int slot_ = -1;
};

// Asks every registered drawable to add its items (the renderer's first step; benchmarks call it too).
void collectDrawables(DrawList& list);
std::size_t drawableCount();

} // namespace render
