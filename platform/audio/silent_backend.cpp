// No device: sounds "play" for their clip's length in real time (the engine's realtimeSinceStartup, so
// a playtest at a fixed 60 fps is repeatable) and every start is written to the play log.
#include <map>

#include "platform/audio/audio.h"
#include "platform/audio/backend.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/time.h"

namespace audio {
namespace detail {
std::vector<PlayRecord>& playLogStorage();
}

namespace {

double now() { return core::time().realtimeSinceStartup; }

// Voices end by the clock alone: no event marks the end, and a finished voice stays in the map,
// reading as silent, until the next start removes it.
class SilentBackend final : public Backend {
public:
    const char* name() const override { return "silent"; }

    VoiceId start(const Clip& clip, const PlayRequest& request) override
    {
        // Clearing finished voices here keeps the map from growing with every sound played.
        prune();
        detail::playLogStorage().push_back(PlayRecord{clip.name(), request.sourceVolume, request.muted, request.loop,
                                                      request.oneShot, request.source, now()});
        Voice v;
        v.length = clip.lengthSeconds();
        v.loop = request.loop;
        v.volume = request.volume;
        v.clock.start(now());
        // Incremented before use, so the first id is 1 and 0 never names a voice.
        voices_[++lastId_] = v;
        return lastId_;
    }
    void stop(VoiceId id) override { voices_.erase(id); }
    void setPaused(VoiceId id, bool paused) override
    {
        // A paused voice's elapsed time stands still, so it still counts as sounding and can be
        // resumed; a finished one is left alone.
        if (auto it = voices_.find(id); it != voices_.end() && sounding(id))
            paused ? it->second.clock.pause(now()) : it->second.clock.resume(now());
    }
    void setVolume(VoiceId id, float volume) override
    {
        if (auto it = voices_.find(id); it != voices_.end())
            it->second.volume = volume;
    }
    bool sounding(VoiceId id) const override
    {
        auto it = voices_.find(id);
        // A 2 s clip started at 10 and paused from 11 to 15 has played 15.5 - 10 - 4 = 1.5 s at
        // 15.5, so it still sounds. A looping voice sounds until it is stopped.
        return it != voices_.end() && (it->second.loop || it->second.clock.elapsed(now()) < it->second.length);
    }
    float volume(VoiceId id) const override
    {
        auto it = voices_.find(id);
        return it != voices_.end() && sounding(id) ? it->second.volume : 0.0f;
    }

private:
    struct Voice {
        float length = 0;
        bool loop = false;
        float volume = 1;
        VoiceClock clock;
    };
    void prune()
    {
        // erase returns the next iterator; advancing an erased one would be invalid.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = sounding(it->first) ? std::next(it) : voices_.erase(it);
    }
    std::map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
};

} // namespace

std::unique_ptr<Backend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

} // namespace audio
