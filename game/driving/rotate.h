#pragma once
// Turns its object by a constant angle about z every physics step.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class Rotate : public core::Component {
public:
    float speed = 1; // degrees per physics step

    static void describe(reflect::Type<Rotate>& t);
    void fixedUpdate() override;
};

} // namespace game
