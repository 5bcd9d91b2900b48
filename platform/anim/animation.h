#pragma once
// "Animation": plays one keyframed clip on its object. Steps after tweens (anim::install), in game time
// unless `unscaledTime`. A disabled component writes nothing; enabled again, it starts the clip over when
// `playAutomatically` and otherwise goes on where it was.
//
// Scene fields: "clip" (see platform/anim/README.md), "playAutomatically" (default true: plays from
// the start each time it becomes active and enabled), "unscaledTime".
// Operations by name: "Play", "Stop".
#include "platform/anim/clip.h"
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace anim {

class Animation : public core::Component {
public:
    AnimClip clip;
    bool playAutomatically = true;
    bool unscaledTime = false;

    static void describe(reflect::Type<Animation>& t);

    // From the start; the first frame shows the clip at time 0.
    void play();
    // Stops where it is (the object keeps the values last written).
    void stop();
    // Playing until a non-looping clip has reached its end.
    bool isPlaying() const { return playing_; }
    float time() const { return clip.timeAt(time_); }

    void step(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool playing_ = false;
    bool fresh_ = false;
    double time_ = 0;
    TrackTargets targets_;
};

} // namespace anim
