#pragma once
// On a wheel of the truck: whether it touches the ground (colliders tagged "map"), so the truck may jump.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace game {

class Wheels : public core::Component {
public:
    bool canJump = false;
    static inline core::WeakRef<Wheels> instance;

    static void describe(reflect::Type<Wheels>& t);
    void start() override;
    void onCollisionEnter(const core::Contact& contact) override;
    void onCollisionExit(const core::Contact& contact) override;
};

} // namespace game
