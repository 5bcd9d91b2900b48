/*
 * Advances one clip's clock, writes the clip's values at that time to the object, then fires the
 * events the step passed.
 */
#include "platform/anim/animation.h"

#include "platform/anim/live_list.h"

namespace anim {

void Animation::describe(reflect::Type<Animation>& t)
{
    t.field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("unscaledTime", &Animation::unscaledTime)
        .op("Play", &Animation::play)
        .op("Stop", &Animation::stop);
}

void Animation::play()
{
    playing_ = true;
    fresh_ = true;
    time_ = 0;
}

void Animation::stop() { playing_ = false; }

void Animation::step(float seconds)
{
    if (!playing_)
        return;
    // -1 lies before time 0, so an event at 0 fires on the first step, which leaves the clock at
    // 0.
    const double from = fresh_ ? -1 : time_;
    if (!fresh_)
        time_ += seconds;
    fresh_ = false;
    sample(clip, clip.timeAt(time_), object(), targets_);
    // Cleared before the events fire, so a handler that calls Play restarts the clip and nothing
    // afterwards stops it.
    if (!clip.loop && time_ >= clip.length())
        playing_ = false;                           // the last frame was written at the clip's end
    fireEvents(clip, from, time_, object(), *this); // after the values, so an event sees this frame's pose
}

void Animation::onEnable()
{
    detail::LiveList<Animation>::add(this);
    if (playAutomatically)
        play();
}
void Animation::onDisable() { detail::LiveList<Animation>::remove(this); }
void Animation::onDestroy() { detail::LiveList<Animation>::remove(this); }

} // namespace anim
