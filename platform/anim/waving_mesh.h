#pragma once
// "WavingMesh": a picture on a grid of (divisionsX + 1) x (divisionsY + 1) vertices that the CPU bends
// every frame, like a flag in the wind; drawn as a triangle mesh by the renderer (SDL_RenderGeometry, or
// the software renderer headless). Steps after tweens (anim::install), in game time unless
// `unscaledTime`. Fades and colour tweens of the object drive `tint`.
//
//   auto* flag = object.addComponent<anim::WavingMesh>();
//   flag->sprite = render::sprites().get("flag");
//   flag->staticSide = anim::StaticSide::Left;   // the pole side stays still
//   flag->waveForce = 0.05f;                     // world units at the free side
//
// A vertex at local (x, y) moves across the wave by
//   waveForce x sin(waveFrequency x c - waveSpeed x t) x w
// where c is its coordinate along the wave (x for a Vertical wave, whose points move up and down; y for a
// Horizontal one), t the seconds played and w its distance from the static side, 0 there and 1 at the
// opposite side (1 everywhere with StaticSide::None). The grid is centred on the object.
// Scene fields: see platform/anim/README.md.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace anim {

// Scene files give the numbers.
enum class WaveDirection { Vertical = 0, Horizontal = 1 };
enum class StaticSide { Top = 0, Right = 1, Bottom = 2, Left = 3, None = 4 };

class WavingMesh : public core::Component, public render::Drawable {
public:
    // The seven properties of the wave.
    render::SpriteRef sprite;                // the picture; null: a plain grid of the tint
    core::Color tint = core::Color::white(); // multiplies the picture
    WaveDirection waveDirection = WaveDirection::Vertical;
    StaticSide staticSide = StaticSide::Bottom;
    float waveFrequency = 10; // radians per world unit along the wave
    float waveForce = 0.03f;  // world units of sway at the free side
    float waveSpeed = 1;      // radians per second
    // The grid.
    int divisionsX = 10, divisionsY = 10; // cells across and down (1 .. 256)
    core::Vec2 size{0, 0};                // world units; zero: the sprite's aspect, longer side 1
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    bool unscaledTime = false;

    static void describe(reflect::Type<WavingMesh>& t);

    // The size drawn: `size`, or from the sprite (1 x 1 without one).
    core::Vec2 meshSize() const;
    // Seconds played.
    float time() const { return static_cast<float>(time_); }
    // Advances the wave and bends the grid (rebuilt first when the divisions, size or sprite changed).
    void step(float seconds);
    // The bent grid in the object's local space, row by row from the top; uv 0..1 across the picture.
    const std::vector<render::Vertex>& localVertices() const { return local_; }
    const std::vector<int>& indices() const { return indices_; }

    void draw(render::DrawList& list) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void rebuild();

    double time_ = 0;
    int builtX_ = -1, builtY_ = -1;
    core::Vec2 builtSize_;
    std::vector<core::Vec2> rest_; // the flat grid
    std::vector<render::Vertex> local_;
    std::vector<render::Vertex> world_;
    std::vector<int> indices_;
    std::string cachedLayerName_;
    int cachedLayer_ = -1;
};

} // namespace anim
