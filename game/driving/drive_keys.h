#pragma once
// The keyboard for the level: the right arrow drives forward and the left arrow backward while held
// (the level controller's drive commands), Escape pauses and resumes. Space is the truck's own jump key.
// While no panel is up the arrows are the truck's, not the focus ring's.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace game {

class DriveKeys : public core::Component {
public:
    static void describe(reflect::Type<DriveKeys>& t);
    void update() override;
    void onDisable() override;
};

} // namespace game
