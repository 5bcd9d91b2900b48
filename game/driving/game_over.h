#pragma once
// A race-and-roll sensor on a child collider of a vehicle. Touching the ground ("map") sets the vehicle
// upright; the truck's race sensor (tagged "path") finishes or fails the level at the flag; the rival's
// (named "pathColliderEnemy") claims the flag first by retagging it "flag2".
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class GameOver : public core::Component {
public:
    static void describe(reflect::Type<GameOver>& t);
    void onTriggerEnter(const core::Contact& contact) override;
};

} // namespace game
