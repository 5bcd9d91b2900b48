#pragma once
// A wash or petrol tool the child drags: the soap tool ("soapTool"), the water tool ("WaterTool") and the
// petrol nozzle ("PetrolTool"). Held, it shows its first child and plays its sound; dragged, it follows the
// finger inside the wash area; released, the soap and water tools go back to their rest place.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace game {

class ToolDrag : public core::Component {
public:
    // The wash area, world units.
    static constexpr float kMinX = -4, kMaxX = 4.4f, kMinY = -2, kMaxY = 2.9f;
    // Local, soap and water tools: whole below a shown banner strip (its edge at y 2.88 on 16:9 and wider)
    // and left of the home button at every shape.
    static constexpr core::Vec3 kRestPosition{3.8f, 1.85f, 0};

    bool isDone = false; // true: the tool no longer follows the finger

    static void describe(reflect::Type<ToolDrag>& t);

    void onPointerDown(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;
    void onPointerUp(const core::PointerEvent& e) override;
    void onTriggerEnter(const core::Contact& contact) override;

private:
    core::Object* tankHint() const;

    core::Vec3 TempPos;
};

} // namespace game
