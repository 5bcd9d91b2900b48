#pragma once
// Real time elapsed in a sound, with pauses taken out.
namespace audio {

struct VoiceClock {
    double startedAt = 0;
    double pausedAt = 0;
    double pausedTotal = 0;
    bool paused = false;

    void start(double now) { *this = VoiceClock{now}; }
    void pause(double now)
    {
        if (!paused) {
            paused = true;
            pausedAt = now;
        }
    }
    void resume(double now)
    {
        if (paused) {
            paused = false;
            pausedTotal += now - pausedAt;
        }
    }
    double elapsed(double now) const { return (paused ? pausedAt : now) - startedAt - pausedTotal; }
};

} // namespace audio
