// SDL_mixer: a sound is a decoded chunk on one of 32 channels, except a long one (the music), which
// plays as SDL_mixer's one music stream: decoded as it plays, a few kilobytes at a time, instead of whole
// into memory (3.5 MB for a 20 s loop). A voice id is (generation << 8 | channel, or kStream for the
// stream), so an id whose channel or stream was reused reads as finished.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/backend.h"
#include "platform/core/asset_pack.h"
#include "platform/core/log.h"

namespace audio {
namespace {

constexpr int kChannels = 32;
constexpr int kStream = kChannels;
// Longer than this, a clip is streamed when the stream is free (a second one meanwhile is decoded whole).
constexpr float kStreamSeconds = 8;

// The file being streamed: SDL_mixer reads it from memory while it plays.
struct Stream {
    std::string path;
    std::string bytes;
    Mix_Music* music = nullptr;
    ~Stream()
    {
        if (music)
            Mix_FreeMusic(music);
    }
};

class MixerBackend final : public Backend {
public:
    ~MixerBackend() override
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        stream_.reset();
        forEachLoadedClip([](const Clip& clip) { clip.decoded.reset(); });
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL_mixer"; }

    VoiceId start(const Clip& clip, const PlayRequest& request) override
    {
        if (clip.lengthSeconds() > kStreamSeconds && !(streamOwner_ && Mix_PlayingMusic()))
            if (VoiceId id = startStream(clip, request))
                return id;
        Mix_Chunk* chunk = decode(clip);
        if (!chunk)
            return 0;
        const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            core::log("audio: no free channel for '", clip.name(), "' (", Mix_GetError(), ")");
            return 0;
        }
        Mix_Volume(channel, toMixVolume(request.volume));
        owner_[channel] = (++generation_ << 8) | static_cast<VoiceId>(channel);
        return owner_[channel];
    }
    void stop(VoiceId id) override
    {
        if (streamed(id)) {
            Mix_HaltMusic();
            streamOwner_ = 0;
        } else if (int ch = channelOf(id); ch >= 0) {
            Mix_HaltChannel(ch);
        }
    }
    void setPaused(VoiceId id, bool paused) override
    {
        if (streamed(id))
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        else if (int ch = channelOf(id); ch >= 0)
            paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
    void setVolume(VoiceId id, float volume) override
    {
        if (streamed(id))
            Mix_VolumeMusic(toMixVolume(volume));
        else if (int ch = channelOf(id); ch >= 0)
            Mix_Volume(ch, toMixVolume(volume));
    }
    bool sounding(VoiceId id) const override
    {
        if (streamed(id))
            return Mix_PlayingMusic() != 0;
        return channelOf(id) >= 0 && Mix_Playing(channelOf(id));
    }
    float volume(VoiceId id) const override
    {
        if (!sounding(id))
            return 0.0f;
        const int v = streamed(id) ? Mix_VolumeMusic(-1) : Mix_Volume(channelOf(id), -1);
        return static_cast<float>(v) / MIX_MAX_VOLUME;
    }

    void pauseAll(bool paused) override
    {
        for (int ch = 0; ch < kChannels; ++ch) {
            if (paused && Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                pausedByAll_[ch] = true;
            } else if (!paused && pausedByAll_[ch]) {
                Mix_Resume(ch);
                pausedByAll_[ch] = false;
            }
        }
        if (paused && streamOwner_ && Mix_PlayingMusic() && !Mix_PausedMusic()) {
            Mix_PauseMusic();
            streamPausedByAll_ = true;
        } else if (!paused && streamPausedByAll_) {
            Mix_ResumeMusic();
            streamPausedByAll_ = false;
        }
    }

private:
    static int toMixVolume(float v)
    {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    bool streamed(VoiceId id) const { return id != 0 && id == streamOwner_; }

    // 0 (logged) when the file cannot be streamed: the caller decodes it whole instead.
    VoiceId startStream(const Clip& clip, const PlayRequest& request)
    {
        if (!stream_ || stream_->path != clip.path()) {
            Mix_HaltMusic();
            stream_.reset();
            auto next = std::make_unique<Stream>();
            next->path = clip.path();
            if (!core::readAssetFile(clip.path(), next->bytes) || next->bytes.size() > INT32_MAX)
                return 0; // the chunk's decoding says why
            next->music =
                Mix_LoadMUS_RW(SDL_RWFromConstMem(next->bytes.data(), static_cast<int>(next->bytes.size())), 1);
            if (!next->music) {
                core::log("audio: cannot stream ", clip.path(), " (", Mix_GetError(), "); decoding it whole");
                return 0;
            }
            stream_ = std::move(next);
        }
        streamPausedByAll_ = false;
        Mix_VolumeMusic(toMixVolume(request.volume)); // before it starts: no first buffer at the old volume
        if (Mix_PlayMusic(stream_->music, request.loop ? -1 : 0) != 0) {
            core::log("audio: cannot stream ", clip.path(), " (", Mix_GetError(), "); decoding it whole");
            return 0;
        }
        streamOwner_ = (++generation_ << 8) | static_cast<VoiceId>(kStream);
        return streamOwner_;
    }

    int channelOf(VoiceId id) const
    {
        if (id == 0)
            return -1;
        const int ch = static_cast<int>(id & 0xff);
        return ch < kChannels && owner_[ch] == id ? ch : -1;
    }

    static Mix_Chunk* decode(const Clip& clip)
    {
        if (!clip.decoded) {
            // From its folder's pack when it is not a file of its own (the installed voice clips).
            std::string bytes;
            if (!core::readAssetFile(clip.path(), bytes) || bytes.size() > INT32_MAX) {
                core::log("audio: cannot read ", clip.path());
                return nullptr;
            }
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!chunk) {
                core::log("audio: cannot decode ", clip.path(), ": ", Mix_GetError());
                return nullptr;
            }
            clip.decoded = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        }
        return static_cast<Mix_Chunk*>(clip.decoded.get());
    }

    std::array<VoiceId, kChannels> owner_{};
    std::array<bool, kChannels> pausedByAll_{};
    VoiceId generation_ = 0;
    std::unique_ptr<Stream> stream_;
    VoiceId streamOwner_ = 0;
    bool streamPausedByAll_ = false;
};

} // namespace

std::unique_ptr<Backend> makeMixerBackend(std::string& why, bool anyDriver)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    // The dummy and disk drivers open but nobody hears them; the silent backend keeps a log instead.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || (!anyDriver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk"))) {
        why = std::string("audio driver '") + (driver ? driver : "none") + "' has no device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Vorbis for the music and one-shots, Opus for the voice clips and the effect loops: each decoder is
    // loaded here, before the device opens, so SDL_mixer lists it as one it can decode into a chunk.
    if ((Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS) & MIX_INIT_OPUS) == 0)
        core::log("audio: this SDL_mixer cannot decode Ogg Opus (", Mix_GetError(),
                  "): the voice and the effect loops stay silent");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

} // namespace audio
