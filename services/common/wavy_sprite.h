#pragma once
// A waving picture (a flag, a banner, grass): the design's settings, pushed to the engine's waving mesh
// (anim::WavingMesh, which bends the grid on the CPU) whenever one of them changes. The grid has
// (divisionsX + 2) x (divisionsY + 2) vertices; the picture's longer side is 1 world unit (1 x 1 without
// a texture). waveForce is world units of sway, waveFrequency radians per world unit, waveSpeed radians
// per game second; the static side stays still.
#include <string>

#include "platform/anim/waving_mesh.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace services::common {

using anim::StaticSide;
using anim::WaveDirection;

class WavySprite : public core::Component {
public:
    render::SpriteRef texture;
    core::Color tint = core::Color::white();
    int divisionsX = 10;
    int divisionsY = 10;
    WaveDirection waveDirection = WaveDirection::Vertical;
    StaticSide staticSide = StaticSide::Bottom;
    float waveFrequency = 10;
    float waveForce = 0.03f;
    float waveSpeed = 1;
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void describe(reflect::Type<WavySprite>& t);

    void onEnable() override;
    void update() override;

    float meshWidth() const { return meshWidth_; }
    float meshHeight() const { return meshHeight_; }
    anim::WavingMesh* mesh() const;
    // The "_StaticSide" code of the design's material: Top 1, Right 2, Bottom 3, Left 4, None 0.
    static int staticSideCode(StaticSide side);

private:
    void pushSettings(bool all);

    // The settings last pushed, to notice changes.
    render::SpriteRef texture_;
    core::Color tint_;
    int divisionsX_ = -1, divisionsY_ = -1;
    WaveDirection waveDirection_ = WaveDirection::Vertical;
    StaticSide staticSide_ = StaticSide::Bottom;
    float waveFrequency_ = 0, waveForce_ = 0, waveSpeed_ = 0;
    std::string sortingLayer_;
    int orderInLayer_ = 0;
    float meshWidth_ = 1, meshHeight_ = 1;
};

} // namespace services::common
