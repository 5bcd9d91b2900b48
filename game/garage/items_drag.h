#pragma once
// A part icon of the parts list: pressed it grows and shows its outline, dragged it follows the finger,
// dropped anywhere but on its outline it flies back home; meeting its outline fits it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace game {

class ItemsDrag : public core::Component {
public:
    static constexpr float kHomeSpeed = 7; // world units per second, flying back
    static constexpr float kGrowBy = 0.3f; // added to each scale axis while held

    bool isStop = false; // editor-set: true keeps the icon from following the finger
    bool isDone = false; // the icon is flying home

    static void describe(reflect::Type<ItemsDrag>& t);

    void update() override;
    void onPointerDown(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;
    void onPointerUp(const core::PointerEvent& e) override;
    void onTriggerEnter(const core::Contact& contact) override;

    bool collided() const { return collide; }

private:
    void setListScrolling(bool enabled);
    routine::Routine Released(unsigned press);

    core::Vec3 startPos;
    core::Vec3 tempScale{0.7f, 0.7f, 0.7f};
    int childNumber = 0;
    bool collide = false;
    unsigned presses = 0; // a release waiting for its physics step belongs to this press
    unsigned pressId = 0; // this icon's last press among the presses on every icon
    static inline unsigned allPresses = 0;
};

} // namespace game
