/*
 * Decides which voice cue sounds and when. install loads the cue table and hooks two functions
 * into the engine: one speaks the cues of a starting scene and lists its "shown" cues, the other
 * checks these each frame and starts a waiting cue once the voice is free. Requests go through
 * say, which plays at once or fills the single waiting slot, and start picks the clip and passes
 * it to the audio backend.
 */
#include "platform/i18n/voice.h"

#include <set>

#include "platform/audio/audio.h"
#include "platform/audio/backend.h"
#include "platform/audio/clip.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/i18n.h"
#include "platform/prefs/prefs.h"

namespace voice {
namespace {

// Points into State::lines, so watches must be cleared before that vector changes, as install
// does. The flag holds the last frame's visibility, so a cue is spoken when its object appears,
// not in every frame it stays.
struct Watch {
    const Line* line;
    bool shown;
};

struct State {
    core::Engine* engine = nullptr;
    std::vector<Line> lines;
    std::vector<Watch> watches; // the running scene's "shown" cues
    // 0 means no voice; another value may belong to a clip that has already ended.
    audio::VoiceId playing = 0;
    std::string playingId;
    std::string waiting;
    std::set<std::string> missing; // clips already reported absent
};

State& state()
{
    static State s;
    return s;
}

const Line* find(const std::string& id)
{
    for (const Line& l : state().lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

// Tries the current language, then English, and gives null when neither has a usable clip.
audio::ClipRef clipFor(const std::string& id)
{
    State& s = state();
    for (const std::string& language : {i18n::language(), std::string(i18n::kSourceLanguage)}) {
        const std::string name = "voice/" + language + "/" + id;
        if (!audio::clipProblem(name, core::assetRoot()).empty())
            continue;
        if (audio::ClipRef clip = audio::loadClip(name))
            return clip;
    }
    // insert reports true only the first time, so an absent clip is logged once per id.
    if (s.missing.insert(id).second)
        core::log("voice: no clip for '", id, "' (run tools/voicegen)");
    return nullptr;
}

void start(const std::string& id)
{
    State& s = state();
    audio::ClipRef clip = clipFor(id);
    if (!clip)
        return;
    audio::PlayRequest request;
    request.volume = audio::listenerVolume();
    request.source = "Voice";
    s.playing = audio::backend().start(*clip, request);
    s.playingId = s.playing ? id : std::string();
}

bool sounding()
{
    State& s = state();
    return s.playing && audio::backend().sounding(s.playing);
}

void sceneStarted()
{
    State& s = state();
    // Comes before the loop, or it would silence the new scene's own cues.
    hush();
    s.watches.clear();
    const std::string& scene = s.engine->activeSceneName();
    for (const Line& l : s.lines) {
        // If several lines match, the first plays, and while it sounds the later ones replace each
        // other in the waiting slot.
        if (l.when == When::Scene && sceneMatches(l.scene, scene))
            say(l.id);
        else if (l.when == When::Shown && sceneMatches(l.scene, scene))
            s.watches.push_back({&l, false});
    }
}

void everyFrame()
{
    State& s = state();
    for (Watch& w : s.watches) {
        const bool shown = s.engine->world().find(w.line->path) != nullptr; // active objects only
        if (shown && !w.shown)
            say(w.line->id);
        // Stops the sound only if it is this object's cue; another cue plays on.
        if (!shown && w.shown && s.playingId == w.line->id && sounding()) {
            audio::backend().stop(s.playing); // its panel has closed: the cue goes with it
            s.playing = 0;
        }
        w.shown = shown;
    }
    if (!s.waiting.empty() && !sounding()) {
        std::string id;
        // Empties the slot before starting, so a cue without a clip is dropped rather than tried
        // again each frame.
        id.swap(s.waiting);
        start(id);
    }
    if (!sounding())
        s.playingId.clear();
}

} // namespace

void install(core::Engine& engine)
{
    State& s = state();
    s.engine = &engine;
    s.watches.clear();
    s.playing = 0;
    s.playingId.clear();
    s.waiting.clear();
    try {
        s.lines = loadLines(core::assetRoot());
    } catch (const LinesError& e) {
        s.lines.clear();
        core::log("voice: ", e.what(), "; the voice stays silent");
    }
    engine.addHook(core::Phase::SceneLoaded, sceneStarted);
    engine.addHook(core::Phase::Routines, everyFrame);
}

void say(const std::string& id)
{
    State& s = state();
    if (!find(id)) {
        core::log("voice: no line '", id, "' in voice/lines.txt");
        return;
    }
    if (!enabled())
        return;
    if (sounding())
        s.waiting = id; // one voice at a time; the latest wish waits
    else
        start(id);
}

// True means a line has this text, not that it is heard: the switch may be off or the clip absent.
bool sayText(const std::string& english)
{
    for (const Line& l : state().lines)
        if (l.text == english) {
            say(l.id);
            return true;
        }
    return false;
}

void hush()
{
    State& s = state();
    if (s.playing)
        audio::backend().stop(s.playing);
    s.playing = 0;
    s.playingId.clear();
    s.waiting.clear();
}

bool enabled() { return prefs::store().getInt(kVoicePref, 1) != 0; }

void setEnabled(bool on)
{
    prefs::store().setInt(kVoicePref, on ? 1 : 0);
    if (!on)
        hush();
}

std::string speaking() { return sounding() ? state().playingId : std::string(); }

const std::vector<Line>& lines() { return state().lines; }

} // namespace voice
