#pragma once
// A guiding arrow: when enabled it can recolour the arrow and give it its second sprite, and it sends the
// arrow back and forth (ping-pong) between where it stands and moveToObj, AnimSpeed game seconds a leg.
// With isOnUpdate the loop is kept going from every frame: restarted if something stopped it, never
// stacked.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace services::common {

class ArrowAnimate : public core::Component {
public:
    core::Ref<core::Object> moveToObj;
    core::Ref<core::Object> Arrow;
    bool isAnimate = false;
    bool isColorChange = false;
    bool isOnUpdate = false;
    float AnimSpeed = 0.3f;
    std::vector<render::SpriteRef> arrowSprs; // at least 2
    core::Color ArrowColor = core::Color::white();

    static void describe(reflect::Type<ArrowAnimate>& t);

    void onEnable() override;
    void update() override;
    tween::TweenId loopTween() const { return loop_; }

private:
    void startLoop();
    tween::TweenId loop_;
};

} // namespace services::common
