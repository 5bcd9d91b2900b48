#pragma once
// A track's ground from one surface line: the solid ground the wheels roll on (one polygon collider, so
// a wheel gets one collision enter and one exit however many pieces it crosses) and/or its picture: a
// tiled fill below the surface and an edge strip along it, cut into chunks that are drawn only near the
// camera.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace render {
class MeshRenderer;
}

namespace game {

class TrackGround : public core::Component {
public:
    static constexpr float kTile = 2.56f; // world units of one ground tile and one edge tile
    static constexpr float kEdgeHeight = 0.64f;
    static constexpr float kColliderTolerance = 0.025f; // world units the collider may leave the surface

    std::vector<core::Vec2> points; // the surface, left to right, local units
    core::Ref<TrackGround> shape;   // take the surface of another ground when points is empty
    float depth = 7.68f;            // how far the fill reaches below the surface
    bool solid = false;             // build the collider
    render::SpriteRef groundSprite; // fill tile (none: no picture)
    render::SpriteRef edgeSprite;   // edge strip tile
    int orderInLayer = 0;
    float chunkWidth = 2.56f; // world units per drawn chunk: one tile, so the tile picture is made at the size it shows

    static void describe(reflect::Type<TrackGround>& t);
    void awake() override;
    void lateUpdate() override;

    // The surface height at a local x (linear between points; the end heights beyond them).
    float heightAt(float x) const;
    const std::vector<core::Vec2>& surface() const;

    // The collider polygon: the surface (simplified to within kColliderTolerance), then the bottom below
    // each of its corners, back to the start.
    static std::vector<core::Vec2> solidOutline(const std::vector<core::Vec2>& surface, float depth);

private:
    void buildChunks();
    struct Chunk {
        float minX, maxX;
        core::Ref<render::MeshRenderer> fill, edge;
    };
    std::vector<Chunk> chunks_;
};

} // namespace game
