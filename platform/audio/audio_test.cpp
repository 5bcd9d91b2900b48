#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/core/asset_pack.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/call.h"
#include "platform/reflect/registry.h"

using namespace audio;

namespace {

const std::string kFixtures = std::string(TY_SOURCE_DIR) + "/platform/audio/testdata";
const std::string kAssets = std::string(TY_SOURCE_DIR) + "/assets";

struct AudioTest : ::testing::Test {
    core::Engine engine;
    ClipRef half; // 0.5 s

    void SetUp() override
    {
        registerTypes();
        install(engine, Output::Silent);
        half = loadClip("tone_half", kFixtures);
        ASSERT_TRUE(half);
    }
    void run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    AudioSource& source(const char* name, bool playOnAwake = false, core::Object* parent = nullptr)
    {
        core::Object& o = engine.world().createObject(name, parent);
        auto* s = o.addComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = half;
        return *s;
    }
};

// Only what scene-file reading needs of a loader.
struct Context : reflect::FieldContext {
    [[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }
    void resolveObject(const std::string&, std::function<void(core::Object*)>) {}
    core::Object* templateRoot(const std::string&) { return nullptr; }
    std::string assetRoot() const { return kAssets; }
};

} // namespace

TEST_F(AudioTest, ClipLengthComesFromTheFile)
{
    EXPECT_NEAR(half->lengthSeconds(), 0.5f, 1e-4f);
    EXPECT_EQ(half, loadClip("tone_half", kFixtures)) << "a second load shares the cached clip";
    EXPECT_EQ(loadClip("no_such_clip", kFixtures), nullptr);
    EXPECT_STREQ(outputName(), "silent");
}

TEST_F(AudioTest, PlayRunsForTheClipLengthInRealTime)
{
    AudioSource& s = source("Horn");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    engine.frame(1.0f / 60);    // starts the component
    core::time().timeScale = 0; // a paused game does not pause sound
    run(0.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f + 1.0f / 60, 1e-3f);
    run(0.3f);
    EXPECT_FALSE(s.isPlaying()) << "a 0.5 s clip is over after 0.55 s";
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, PauseHoldsTheClipAndUnPauseGoesOn)
{
    AudioSource& s = source("Horn");
    s.play();
    run(0.2f);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    run(1.0f);
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    run(0.25f);
    EXPECT_TRUE(s.isPlaying()) << "0.45 s heard of 0.5";
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStopped)
{
    AudioSource& s = source("Engine");
    s.loop = true;
    s.play();
    run(2.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 2e-3f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    s.unPause(); // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayAgainRestartsAndLogsEachStart)
{
    AudioSource& s = source("Horn");
    s.play();
    run(0.4f);
    s.play();
    run(0.4f);
    EXPECT_TRUE(s.isPlaying()) << "the second play started the clip over";
    ASSERT_EQ(playLog().size(), 2u);
    EXPECT_EQ(playLog()[0].clip, "tone_half");
    EXPECT_EQ(playLog()[0].source, "Horn");
    EXPECT_NEAR(playLog()[1].realTime - playLog()[0].realTime, 0.4, 1e-3);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceBecomesActive)
{
    core::Object& panel = engine.world().createObject("Panel");
    panel.setActive(false);
    AudioSource& music = source("Music", true, &panel);
    music.loop = true;
    source("Quiet", false, &panel);
    EXPECT_TRUE(playLog().empty());
    panel.setActive(true);
    ASSERT_EQ(playLog().size(), 1u) << "only the playOnAwake source starts";
    EXPECT_EQ(playLog()[0].source, "Panel/Music");
    EXPECT_TRUE(playLog()[0].loop);
    EXPECT_TRUE(music.isPlaying());
    panel.setActive(false);
    EXPECT_FALSE(music.isPlaying()) << "a deactivated source stops";
}

TEST_F(AudioTest, InactiveOrDisabledSourceDoesNotPlay)
{
    AudioSource& s = source("Horn");
    s.setEnabled(false);
    s.play();
    s.playOneShot(half);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(playLog().empty());
}

TEST_F(AudioTest, OneShotPlaysOverTheClipAndStopEndsBoth)
{
    AudioSource& s = source("SpecialSrc1");
    ClipRef coin = loadClip("coin", kAssets);
    ASSERT_TRUE(coin);
    s.volume = 0.8f;
    s.loop = true;
    s.play();
    s.playOneShot(coin, 0.5f);
    ASSERT_EQ(playLog().size(), 2u);
    const PlayRecord& shot = playLog()[1];
    EXPECT_EQ(shot.clip, "coin");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FALSE(shot.loop);
    EXPECT_NEAR(shot.volume, 0.4f, 1e-6f);
    EXPECT_EQ(shot.source, "SpecialSrc1");
    EXPECT_TRUE(s.isPlaying()) << "the one-shot does not replace the clip";
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndListenerReachAPlayingClip)
{
    AudioSource& s = source("Bgm");
    s.loop = true;
    s.volume = 0.5f;
    s.play();
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(s.outputVolume(), 0.5f);

    struct Case {
        float volume;
        bool mute;
        float listener;
        float heard;
    };
    for (Case c : {Case{0.25f, false, 1, 0.25f}, Case{1, true, 1, 0}, Case{1, false, 0.5f, 0.5f},
                   Case{0.5f, false, 0.5f, 0.25f}, Case{2, false, 1, 1}}) {
        s.volume = c.volume; // a plain field write reaches the voice on the next frame
        s.mute = c.mute;
        setListenerVolume(c.listener);
        engine.frame(1.0f / 60);
        EXPECT_FLOAT_EQ(s.outputVolume(), c.heard) << c.volume << " mute " << c.mute << " listener " << c.listener;
    }
    EXPECT_TRUE(s.isPlaying()) << "a muted source keeps playing";

    s.setMute(true);
    s.play();
    EXPECT_TRUE(playLog().back().muted);
    EXPECT_FLOAT_EQ(s.outputVolume(), 0);
}

TEST(AudioClipCodec, ReadsClipNamesAndFailsOnUnknownOnes)
{
    Context ctx;
    ClipRef clip;
    reflect::FieldCodec<ClipRef>::read(clip, "coin", ctx);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "coin");
    reflect::FieldCodec<ClipRef>::read(clip, nullptr, ctx);
    EXPECT_FALSE(clip);

    for (const reflect::Json& bad :
         {reflect::Json("coin_typo"), reflect::Json("../audio/coin"), reflect::Json("/etc/passwd"), reflect::Json(3)}) {
        try {
            reflect::FieldCodec<ClipRef>::read(clip, bad, ctx);
            ADD_FAILURE() << bad.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    try {
        reflect::FieldCodec<ClipRef>::read(clip, "coin_typo", ctx);
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("coin_typo"), std::string::npos) << e.what();
    }
}

TEST(AudioOutput, AutoFallsBackToSilentWithoutADeviceAndPlaysByName)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1); // opens, but nobody hears it: no device
    core::Engine engine;
    registerTypes();
    install(engine);
    EXPECT_STREQ(outputName(), "silent");
    core::Object& o = engine.world().createObject("Click");
    auto* s = o.addComponent<AudioSource>();
    s->clip = loadClip("click", kAssets);
    ASSERT_TRUE(s->clip);
    EXPECT_TRUE(reflect::call(*s, "Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(reflect::call(*s, "Stop"));
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(playLog().size(), 1u);
    EXPECT_EQ(playLog()[0].clip, "click");
}

TEST(AudioOutput, MixerBackendPlaysStopsAndFinishesOnTheDummyDriver)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    core::Engine engine;
    registerTypes();
    install(engine, Output::Mixer);
    ASSERT_STREQ(outputName(), "SDL_mixer");
    core::Object& o = engine.world().createObject("Click");
    auto* s = o.addComponent<AudioSource>();
    s->clip = loadClip("click", kAssets); // 0.05 s
    ASSERT_TRUE(s->clip);
    s->loop = true;
    s->volume = 0.5f;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->outputVolume(), 0.5f, 0.01f);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());

    // The dummy driver consumes sound in real time: a 0.05 s clip ends within a couple of seconds.
    s->loop = false;
    s->play();
    bool finished = false;
    for (int i = 0; i < 200 && !finished; ++i) {
        SDL_Delay(10);
        finished = !s->isPlaying();
    }
    EXPECT_TRUE(finished);
    shutdown();
}

TEST(AudioOutput, PauseOutputHoldsASoundWhereItIsAndResumesIt)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    core::Engine engine;
    registerTypes();
    install(engine, Output::Mixer);
    ASSERT_STREQ(outputName(), "SDL_mixer");
    core::Object& o = engine.world().createObject("Click");
    auto* s = o.addComponent<AudioSource>();
    s->clip = loadClip("click", kAssets); // 0.05 s
    ASSERT_TRUE(s->clip);
    SDL_Delay(10); // SDL_mixer 2.6 marks a paused channel with SDL_GetTicks(): at tick 0 it would not pause
    s->play();
    pauseOutput(true);
    EXPECT_TRUE(outputPaused());
    SDL_Delay(300); // six times the clip: it would have ended, had it played on
    EXPECT_TRUE(s->isPlaying()) << "the paused sound ran out";
    pauseOutput(false);
    bool finished = false;
    for (int i = 0; i < 200 && !finished; ++i) {
        SDL_Delay(10);
        finished = !s->isPlaying();
    }
    EXPECT_TRUE(finished) << "the sound did not go on after the pause";
    shutdown();
    EXPECT_FALSE(outputPaused());
}

TEST(AudioClipCodec, AClipFileThatCannotBeReadIsLoggedAndPlaysAsNothing)
{
    const auto root = std::filesystem::temp_directory_path() / ("ty_audio_broken_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "audio");
    std::ofstream(root / "audio" / "music.ogg") << "OggS but nothing after it";
    // What a scene file's loader does: the field is left out and the loader logs it with its place.
    struct BrokenAssets : Context {
        std::string dir;
        std::vector<std::string> leftOut;
        std::string assetRoot() const { return dir; }
        void missingAsset(const std::string& problem, const char*) override { leftOut.push_back(problem); }
    } ctx;
    ctx.dir = root.string();
    ClipRef clip = loadClip("tone_half", kFixtures);
    EXPECT_NO_THROW(reflect::FieldCodec<ClipRef>::read(clip, "music", ctx))
        << "one broken sound must not fail the scene";
    EXPECT_FALSE(clip);
    clip = loadClip("tone_half", kFixtures);
    EXPECT_NO_THROW(reflect::FieldCodec<ClipRef>::read(clip, "no_such_music", ctx)) << "nor one missing sound";
    EXPECT_FALSE(clip);
    ASSERT_EQ(ctx.leftOut.size(), 2u);
    EXPECT_NE(ctx.leftOut[0].find("music.ogg) is not a readable"), std::string::npos) << ctx.leftOut[0];
    EXPECT_NE(ctx.leftOut[1].find("no sound clip 'no_such_music'"), std::string::npos) << ctx.leftOut[1];
    Context strict; // a live edit or a strict load: an error
    EXPECT_THROW(reflect::FieldCodec<ClipRef>::read(clip, "no_such_music", strict), std::runtime_error);
    EXPECT_THROW(reflect::FieldCodec<ClipRef>::read(clip, "../music", ctx), std::runtime_error) << "not a clip name";
    std::filesystem::remove_all(root);
}

// The installed game ships the voice clips as a pack per language folder: a clip that is no file of its
// own is read from its folder's pack, for its length and for the mixer to decode.
TEST(AudioOutput, AClipInItsFoldersPackLoadsAndPlays)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto root = std::filesystem::temp_directory_path() / ("ty_audio_pack_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "audio" / "voice");
    std::ifstream in(kAssets + "/audio/voice/en/go.opus", std::ios::binary);
    const std::string go{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(go.empty());
    ASSERT_TRUE(core::writeAssetPack((root / "audio/voice/en.pack").string(), {{"go.opus", go}}));
    const ClipRef file = loadClip("voice/en/go", kAssets);
    ASSERT_TRUE(file);

    core::Engine engine;
    registerTypes();
    install(engine, Output::Mixer);
    ASSERT_STREQ(outputName(), "SDL_mixer");
    // The voice clips are Ogg Opus: SDL_mixer reads them only when built with libopusfile.
    bool opus = false;
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i)
        opus = opus || std::string(Mix_GetChunkDecoder(i)) == "OPUS";
    EXPECT_TRUE(opus) << "this SDL_mixer cannot decode the voice clips (Ogg Opus)";
    EXPECT_GT(file->lengthSeconds(), 0.3f);
    EXPECT_LT(file->lengthSeconds(), 3.0f);
    EXPECT_EQ(clipProblem("voice/en/go", root.string()), "");
    EXPECT_NE(clipProblem("voice/en/stop", root.string()), "") << "not in the pack";
    const ClipRef packed = loadClip("voice/en/go", root.string());
    ASSERT_TRUE(packed);
    EXPECT_FLOAT_EQ(packed->lengthSeconds(), file->lengthSeconds());
    core::Object& o = engine.world().createObject("Voice");
    auto* s = o.addComponent<AudioSource>();
    s->clip = packed;
    s->play();
    EXPECT_TRUE(s->isPlaying()) << "decoded from the pack";
    s->stop();
    shutdown();
    core::forgetAssetPacks();
    std::filesystem::remove_all(root);
}

// The music plays as SDL_mixer's stream, decoded as it plays instead of whole (3.5 MB a track): the
// source's volume, mute, pause and the output's pause reach it; a second long clip while one streams is
// decoded whole and plays beside it.
TEST(AudioOutput, ALongClipStreamsAndASecondOneMeanwhileIsDecodedWhole)
{
    shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    core::Engine engine;
    registerTypes();
    install(engine, Output::Mixer);
    ASSERT_STREQ(outputName(), "SDL_mixer");
    const ClipRef menu = loadClip("menu_music", kAssets), garage = loadClip("garage_music", kAssets);
    ASSERT_TRUE(menu && garage);
    ASSERT_GT(menu->lengthSeconds(), 10.0f);
    core::Object& o = engine.world().createObject("Music");
    auto* music = o.addComponent<AudioSource>();
    music->clip = menu;
    music->loop = true;
    music->volume = 0.5f;
    SDL_Delay(10); // SDL_mixer 2.6 marks a pause with SDL_GetTicks(): at tick 0 it would not pause
    music->play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "not streamed";
    EXPECT_FALSE(menu->decoded) << "decoded whole";
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_NEAR(music->outputVolume(), 0.5f, 0.01f);
    music->setMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music->setMute(false);
    music->pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_FALSE(music->isPlaying());
    music->unPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    pauseOutput(true);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the game in the background still plays its music";
    pauseOutput(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    core::Object& other = engine.world().createObject("Other");
    auto* second = other.addComponent<AudioSource>();
    second->clip = garage;
    second->loop = true;
    second->play();
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(music->isPlaying()) << "the second long clip took the stream";
    EXPECT_TRUE(garage->decoded) << "the stream is busy: decoded whole";

    music->stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    second->stop();
    music->clip = garage; // the stream is free again: the next long clip streams
    music->play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music->stop();
    shutdown();
}

// Looped, the streamed music runs on from its end into its start without a gap or a jump: the output
// across the seam is the track decoded whole, played twice. The disk driver writes the mixed output to
// a file, faster than real time.
TEST(AudioOutput, StreamedMusicLoopsWithoutASeam)
{
    shutdown();
    const std::string out =
        (std::filesystem::temp_directory_path() / ("ty_audio_disk_" + std::to_string(getpid()) + ".raw")).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    core::Engine engine;
    registerTypes();
    install(engine, Output::Mixer);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_STREQ(outputName(), "SDL_mixer");
    const ClipRef menu = loadClip("menu_music", kAssets);
    ASSERT_TRUE(menu);
    // The reference: the same file decoded whole, in the output's format (44.1 kHz, 16-bit stereo).
    std::ifstream in(menu->path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_TRUE(whole);
    const std::vector<Sint16> ref(reinterpret_cast<const Sint16*>(whole->abuf),
                                  reinterpret_cast<const Sint16*>(whole->abuf) + whole->alen / 2);
    Mix_FreeChunk(whole);
    const std::size_t loop = ref.size(), second = 44100 * 2; // samples: a second is 44100 frames of two
    ASSERT_GT(loop, 10 * second);

    core::Object& o = engine.world().createObject("Music");
    auto* music = o.addComponent<AudioSource>();
    music->clip = menu;
    music->loop = true;
    auto written = [&] { return std::filesystem::exists(out) ? std::filesystem::file_size(out) : 0; };
    const std::uintmax_t before = written(); // the silence written so far
    music->play();
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    // Until the file holds the first loop and two seconds of the next, past what was there at the start.
    const std::uintmax_t wanted = before + (loop + 2 * second) * 2 + 65536;
    for (int i = 0; i < 6000 && written() < wanted; ++i)
        SDL_Delay(10);
    music->stop();
    shutdown();
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream file(out, std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(out);
    ASSERT_GE(raw.size(), wanted) << "the disk driver wrote too little";
    const auto* played = reinterpret_cast<const Sint16*>(raw.data());
    const std::size_t count = raw.size() / 2;

    // Line the output up with the track by their first sound.
    auto firstSound = [](const Sint16* s, std::size_t n) {
        std::size_t i = 0;
        while (i < n && std::abs(s[i]) < 64)
            ++i;
        return i;
    };
    const std::size_t r0 = firstSound(ref.data(), ref.size()), p0 = firstSound(played, count);
    ASSERT_GE(p0, r0);
    const std::size_t start = (p0 - r0) & ~std::size_t{1}; // where the track's first frame was played
    ASSERT_GE(count, start + loop + second);
    double diff = 0, power = 0;
    int worst = 0;
    for (std::size_t k = loop - second; k < loop + second; ++k) {
        const int d = played[start + k] - ref[k % loop];
        diff += static_cast<double>(d) * d;
        power += static_cast<double>(ref[k % loop]) * ref[k % loop];
        if (k + 256 < loop || k > loop + 256) // the resampler's reach, either side of the seam
            worst = std::max(worst, std::abs(d));
    }
    ASSERT_GT(power, 0.0);
    // Not sample for sample at the seam itself: the stream's resampler runs on across it, where the
    // whole track was resampled with silence after its end.
    EXPECT_LT(std::sqrt(diff / power), 0.02) << "the last second before the seam and the first after it";
    EXPECT_LT(worst, 64) << "away from the seam, sample for sample";
}
