/*
 * Holds the sound output that the whole process shares: one static State with the open backend,
 * the listener volume, the pause flag and the play log. The backend can outlive an engine, so
 * install() resets the other settings each time but replaces the backend only when needed. Callers
 * reach it through backend(), which opens a silent one if none exists.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/backend.h"
#include "platform/core/log.h"
#include "platform/reflect/registry.h"

namespace audio {
namespace {

struct State {
    std::unique_ptr<Backend> backend;
    Output chosen = Output::Auto;
    float listenerVolume = 1;
    bool outputPaused = false;
    std::vector<PlayRecord> log;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

namespace detail {
std::vector<PlayRecord>& playLogStorage() { return state().log; }
} // namespace detail

void registerTypes() { reflect::registerType<AudioSource>("AudioSource"); }

void install(core::Engine&, Output output)
{
    State& s = state();
    s.log.clear();
    s.listenerVolume = 1;
    if (s.backend && s.outputPaused)
        s.backend->pauseAll(false); // a new engine starts in the foreground
    s.outputPaused = false;
    // Compares the requested choice, not what opened: after Auto fell back to silent, another Auto
    // install keeps that backend without trying a device again.
    if (s.backend && s.chosen == output && output != Output::Silent)
        return; // the device stays open across engines (a fresh silent backend forgets old voices)
    // The old backend is destroyed before a new one is made, so two never hold a device at once.
    s.backend.reset();
    s.chosen = output;
    if (output != Output::Silent) {
        std::string why;
        s.backend = makeMixerBackend(why, output == Output::Mixer);
        if (s.backend) {
            core::log("audio: SDL_mixer, 32 channels");
            return;
        }
        core::log("audio: ", why, "; sounds are silent");
    }
    s.backend = makeSilentBackend();
}

void shutdown()
{
    state().backend.reset();
    state().outputPaused = false;
}

void pauseOutput(bool paused)
{
    if (state().outputPaused == paused)
        return;
    state().outputPaused = paused;
    backend().pauseAll(paused);
}

bool outputPaused() { return state().outputPaused; }

Backend& backend()
{
    State& s = state();
    if (!s.backend) {
        s.backend = makeSilentBackend();
        // Without this, a later install(Auto) could match the earlier choice and keep this silent
        // backend.
        s.chosen = Output::Silent;
    }
    return *s.backend;
}

const char* outputName() { return backend().name(); }

void setListenerVolume(float volume) { state().listenerVolume = std::clamp(volume, 0.0f, 1.0f); }
float listenerVolume() { return state().listenerVolume; }

const std::vector<PlayRecord>& playLog() { return state().log; }
void clearPlayLog() { state().log.clear(); }

} // namespace audio
