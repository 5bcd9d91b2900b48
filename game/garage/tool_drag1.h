#pragma once
// The sponge ("sponge"): dragged, it slides along the top of the truck at y = 2 and rubs the bubbles
// under it faint, one step per physics step of contact.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace anim {
class ParticleSystem;
}

namespace game {

class ToolDrag1 : public core::Component {
public:
    static constexpr float kMinX = -5.64f, kMaxX = 3.75f, kY = 2; // world units
    static constexpr core::Vec3 kRestPosition{-5.64f, 2, 0};      // local

    bool isDone = false;
    core::Ref<anim::ParticleSystem> spongeParticles; // editor-set, optional

    static void describe(reflect::Type<ToolDrag1>& t);

    void onPointerDown(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;
    void onPointerUp(const core::PointerEvent& e) override;
    void onTriggerEnter(const core::Contact& contact) override;
    void onTriggerStay(const core::Contact& contact) override;

private:
    void rub(const core::Contact& contact);

    core::Vec3 TempPos;
};

} // namespace game
