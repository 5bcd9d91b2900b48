#pragma once
// Level set-up: shows the track, coin layout and background that belong to the chosen truck. Every list is
// indexed directly by "TruckNumber" (1 to 20), so each holds 21 elements and element 0 is not used.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"

namespace render {
class SpriteRenderer;
}

namespace game {

class Controller : public core::Component {
public:
    std::vector<core::Ref<core::Object>> Tracks;
    std::vector<core::Ref<core::Object>> CoinsSpawner;
    std::vector<render::SpriteRef> bgs;
    core::Ref<render::SpriteRenderer> bg;

    static void describe(reflect::Type<Controller>& t);
    void awake() override;
};

} // namespace game
