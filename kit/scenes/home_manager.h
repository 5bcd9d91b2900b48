#pragma once
// The kit's home screen: its pieces fly in one after another, the title pops up and bobs, sparkles play
// at random, the terms notice slides in on the first visit, and the grade buttons are locked or unlocked
// from the "level" and "levelFin" flags that the activity scenes write. A grade button stores the grade
// and opens the first activity; the reset button clears the kit's progress (only the kit's keys). Both
// leave through the scene's LoadSceneControl (the loading panel and the big advert), or directly without
// one.
//
// Units: positions world units; bob amplitude 0.5 world units at 2 radians per game second; every delay
// and fly-in in game seconds.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace anim {
class ParticleSystem;
}
namespace services {
class LoadSceneControl;
}

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class HomeManager : public core::Component {
public:
    static constexpr float kBobAmplitude = 0.5f; // world units
    static constexpr float kBobSpeed = 2;        // radians per game second

    core::Ref<services::LoadSceneControl> loadSceneCtrl; // optional: without it, scenes load directly
    core::Ref<core::Object> Title;                       // optional
    core::Ref<core::Object> particleP;                   // optional
    core::Ref<core::Object> termsPanel;                  // optional
    core::Ref<core::Object> termsPanelStartPos;          // optional
    bool isTitleAnim = false;
    bool isMenu = false;
    Objects moveObjs;
    Objects startPoses;
    std::vector<float> nextMoveObjDelayies;
    std::vector<float> animTimes;
    Objects btns;
    Objects locks;
    Objects showGroup0;
    Objects showGroup1;
    Objects showGroup2;
    Objects showGroup3;
    std::vector<core::Ref<anim::ParticleSystem>> rewParticles; // optional
    std::string gradeScene = "L1"; // what a grade button opens (a game with a level menu names it)

    static void describe(reflect::Type<HomeManager>& t);

    void start() override;
    void update() override;

    void EnableFloating(int n);
    void ParticleControl();
    void LockControl();
    void AnimateIntro();
    void LoadScene(int n);
    void ResetAndLoadMenu();
    void LearnMore();

    std::vector<bool> isLockOpened;
    std::vector<bool> isLevelComplete;
    int curUnlockCount = 0;
    float posY = 0;
    std::vector<float> floatYs;
    std::vector<bool> isfloatAnim;
    std::vector<anim::ParticleSystem*> particles;

private:
    routine::Routine FlyIn();
    void leave(const std::string& scene);
    // The notice, the settings row or the exit dialog is over the screen: the sparkles, drawn above the
    // screen's canvas, would shine through it.
    bool panelUp() const;
    bool leaving_ = false;
    const Objects& showGroup(std::size_t i) const;
};

} // namespace kit::scenes
