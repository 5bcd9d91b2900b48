#pragma once
// "DemoGround": a hilly ground from one surface line. It gives the object's PolygonCollider2D the solid
// shape under the line (down to `colliderBottom`), and draws it with two meshes on child objects: the
// ground tile repeated under the surface and the edge strip along its top, both tiled every `tileSize`
// world units across.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace physics::demo {

class DemoGround : public core::Component {
public:
    std::vector<core::Vec2> surface; // left to right, local units of the object
    float colliderBottom = -6;       // local y of the collider's flat bottom
    float depth = 7.68f;             // how far below the surface the fill is drawn
    float tileSize = 2.56f;          // world units one tile of the ground and edge covers across
    float edgeHeight = 0.64f;        // the edge strip's height
    float edgeRise = 0.1f;           // how far the edge's top stands above the surface line
    render::SpriteRef fill;
    render::SpriteRef edge;
    std::string sortingLayer = "Default";
    int orderInLayer = 0; // the fill's; the edge draws one above it

    static void describe(reflect::Type<DemoGround>& t);

    void awake() override;
    // The surface's height at local x (the end heights beyond the ends).
    float heightAt(float x) const;
};

} // namespace physics::demo
