#pragma once
// A level menu: its buttons bob gently (0.2 to 0.25 world units at one radian per game second), locked
// ones show their lock and take no press, and a press opens the button's scene 0.3 game seconds later.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class MenuManager : public core::Component {
public:
    bool isAnimationOn = true;
    bool isAnimationRandomMode = false;
    std::vector<std::string> levelNames;
    Objects btns;
    Objects locks;

    static void describe(reflect::Type<MenuManager>& t);

    void start() override;
    void update() override;
    void LockControl();
    void LoadLevel(int n);

    std::vector<bool> isLockOpened;
    std::vector<float> posY;
    std::vector<float> randRanges;
    std::vector<float> randSpeeds;
    std::vector<bool> isReached;

private:
    routine::Routine SetUpBobbing();
    routine::Routine OpenLevel(int n);
    bool leaving_ = false;
};

} // namespace kit::scenes
