#pragma once
// A collectable coin: spins, and once the truck touches it flies to the coin counter on screen and counts.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace game {

class Coins : public core::Component {
public:
    static constexpr float kSpinDegreesPerSecond = 90;
    static constexpr float kFlightSpeed = 80; // world units per second towards the counter

    static void describe(reflect::Type<Coins>& t);
    void start() override;
    void update() override;
    void onTriggerEnter(const core::Contact& contact) override;

    bool flying() const { return isMove; }

private:
    core::Ref<core::Object> coinsBar; // the counter on screen, "TotalCoins"
    bool isMove = false;
};

} // namespace game
