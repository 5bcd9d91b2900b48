#pragma once
// The truck's hazard sensor: crushes enemy cars (with a camera shake and a buzz) and smashes boxes.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class Detection : public core::Component {
public:
    static constexpr float kPieceLifeSeconds = 0.5f;

    static void describe(reflect::Type<Detection>& t);
    void onTriggerEnter(const core::Contact& contact) override;

private:
    static void breakBox(core::Object& box);
};

} // namespace game
