#pragma once
// A waving picture (a flag, a banner, grass) drawn on a grid mesh. The grid is (divisionsX + 2) x
// (divisionsY + 2) vertices over meshWidth x meshHeight world units, its bottom edge centred on the
// object. Each frame the vertices are bent by a sine along the wave direction, waveForce world units at
// most, waveFrequency radians per world unit, waveSpeed radians per game second, fading to nothing at the
// static side. A new texture sets the mesh size: the picture's longer side becomes 1 world unit.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace render {
class MeshRenderer;
}

namespace services::common {

enum class WaveDirection { Vertical = 0, Horizontal = 1 };
enum class StaticSide { Top = 0, Right = 1, Bottom = 2, Left = 3, None = 4 };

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
    // The "_StaticSide" code of the design's material: Top 1, Right 2, Bottom 3, Left 4, None 0.
    static int staticSideCode(StaticSide side);

private:
    void generateMesh();
    void pushSettings();
    void wave();
    render::MeshRenderer* renderer();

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
    std::vector<core::Vec2> rest_; // vertex positions before waving
};

} // namespace services::common
