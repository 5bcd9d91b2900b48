#pragma once
// Draws triangles given in the object's local space (ground strips, radial fills); "MeshRenderer".
// Game code fills vertices and indices; the renderer maps them through the transform each frame.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace render {

class MeshRenderer : public core::Component, public Drawable {
public:
    SpriteRef sprite;                         // optional picture; uv 0..1 across it
    core::Color color = core::Color::white(); // multiplies every vertex colour
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    std::vector<Vertex> vertices; // local units of the object
    std::vector<int> indices;     // three per triangle

    static void describe(reflect::Type<MeshRenderer>& t);

    void onEnable() override { registerDrawable(); }
    void onDisable() override { unregisterDrawable(); }
    void draw(DrawList& list) override;

private:
    std::vector<Vertex> scratch_;
    mutable std::string cachedLayerName_;
    mutable int cachedLayer_ = -1;
};

} // namespace render
