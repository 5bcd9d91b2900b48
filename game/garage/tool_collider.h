#pragma once
// The contact area of the soap tool ("SoapCollider") or the water tool ("WaterCollider"): soaps, washes
// away or cleans off what it touches.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class ToolCollider : public core::Component {
public:
    static void describe(reflect::Type<ToolCollider>& t);

    void onTriggerEnter(const core::Contact& contact) override;
};

} // namespace game
