#pragma once
// A reward balloon of the completion sequence: rises by a fixed step each frame (also while a panel has
// stopped time) and is worth one coin when touched, even by a finger sliding over it.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class Ballons : public core::Component {
public:
    static constexpr float kRisePerFrame = 0.03f; // world units, independent of time

    static void describe(reflect::Type<Ballons>& t);
    void update() override;
    void onPointerEnter(const core::PointerEvent& e) override;
    void onPointerDown(const core::PointerEvent& e) override;

private:
    void pop();
    bool popped_ = false;
};

} // namespace game
