#pragma once
// On a tyre picture: keeps its local turn about the y axis within a quarter turn either way.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class Rotation : public core::Component {
public:
    static void describe(reflect::Type<Rotation>& t);
    void TyreRotation();
};

} // namespace game
