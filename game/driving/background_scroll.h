#pragma once
// The track's far background: a horizontally tiling picture behind the camera's view that scrolls slower
// than the ground (parallax). Sits under the camera; two copies of the picture cover any view width.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace render {
class SpriteRenderer;
}

namespace game {

class BackgroundScroll : public core::Component {
public:
    float scroll = 0.3f;                    // how far it moves for a unit of camera travel
    core::Ref<render::SpriteRenderer> copy; // the second tile; shows this object's sprite

    static void describe(reflect::Type<BackgroundScroll>& t);
    void lateUpdate() override;
};

} // namespace game
