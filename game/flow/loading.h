#pragma once
// The splash screen: shows the title for a moment, then hands over to the main menu.
#include "platform/core/component.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace game {

class loading : public core::Component {
public:
    static constexpr double kSplashSeconds = 3; // game seconds (the time scale is 1 at start-up)

    static void describe(reflect::Type<loading>& t);

    void start() override;

private:
    routine::Routine loadScene();
};

} // namespace game
