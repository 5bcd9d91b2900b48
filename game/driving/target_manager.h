#pragma once
// The level-lock panel: a row of levels, each with a button and a lock picture, opened one at a time. The
// open levels are a flag string in the preferences store under the key `levelMode` ("1" open, "0" closed,
// one character a level; "100000" when missing). When a level of the panel is finished, LevelEndCheck
// opens the first closed level and shows the panel with its "done" caption; 0.3 real seconds later the
// locks are redrawn (real time: the completion screen that calls it has paused the game).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace game::driving {

class TargetManager : public core::Component {
public:
    static constexpr const char* kDefaultLevels = "100000";
    static constexpr double kRedrawSeconds = 0.3; // real seconds

    std::string levelMode;
    std::string levelStr;
    std::vector<core::Ref<core::Object>> locks;
    std::vector<core::Ref<core::Object>> btns;
    std::vector<core::Ref<core::Object>> texts; // empty or two captions: [0] normally, [1] after a level
    std::vector<bool> lockBools;

    static void describe(reflect::Type<TargetManager>& t);

    void start() override;

    void Dolock();
    void LevelEndCheck();
    void HidePop();

private:
    routine::Routine RedrawSoon();
    void showCaption(bool done);
};

} // namespace game::driving
