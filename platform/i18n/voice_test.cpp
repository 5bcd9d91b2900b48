/*
 * Plays spoken cues through a test engine and checks which clips start, in what order, and what
 * cuts them short. The fixture writes a small line table and one-second silent clips into the
 * test's directory, points the asset root there, sets a loader for two scenes and then installs
 * voice. The tests load scenes, call voice::say or activate an object, advance time with run() or
 * step(), and compare heard() with the clips expected. Timing matters: whether a cue starts or
 * waits depends on how much of the previous clip's second has run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/world.h"
#include "platform/i18n/i18n.h"
#include "platform/i18n/voice.h"
#include "platform/testing/engine_test.h"

namespace {

// A silent 16-bit mono WAV of the given length: the silent output keeps a clip "speaking" that long.
void writeWav(const std::filesystem::path& path, float seconds)
{
    std::filesystem::create_directories(path.parent_path());
    // Two bytes a sample, so one second is 22050 samples and 44100 bytes of data.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes less 8, plus the
    // data, makes 44136 for one second.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

struct VoiceTest : enginetest::EngineTest {
    // Initialised before the constructor body changes the asset root, so the destructor can put
    // the old one back.
    std::string oldRoot = core::assetRoot();

    VoiceTest() : EngineTest(enginetest::kAudio | enginetest::kRoutines)
    {
        std::filesystem::create_directories(dir / "voice");
        // The temporary stream closes at the end of the statement, so the whole table is on disk
        // before voice::install runs.
        std::ofstream(dir / "voice/lines.txt") << "pick | scene Selection | Pick your truck!\n"
                                                  "soap | call | Rub on the soap!\n"
                                                  "sponge | call | Now the sponge!\n"
                                                  "done | shown Level* Canvas/Done | Well done!\n";
        writeWav(dir / "audio/voice/en/pick.wav", 1.0f);
        writeWav(dir / "audio/voice/en/soap.wav", 1.0f);
        writeWav(dir / "audio/voice/en/sponge.wav", 1.0f);
        writeWav(dir / "audio/voice/en/done.wav", 1.0f);
        // Only pick has a Spanish clip; the fallback test relies on soap having none.
        writeWav(dir / "audio/voice/es/pick.wav", 1.0f);
        std::filesystem::create_directories(dir / "locale");
        std::ofstream(dir / "locale/es.po") << "";
        core::setAssetRoot(dir.string());
        engine.setSceneLoader({[](const std::string& name) { return name == "Selection" || name == "Level3"; },
                               [](core::World& world, const std::string& name) {
                                   if (name != "Level3")
                                       return;
                                   // Done starts inactive, so loading Level3 does not show it and
                                   // the test picks the moment.
                                   core::Object& canvas = world.createObject("Canvas");
                                   world.createObject("Done", &canvas).setActive(false);
                               }});
        voice::install(engine);
    }
    // The language and the asset root outlive the fixture, so both go back for the next test.
    ~VoiceTest() override
    {
        std::string ignored;
        i18n::setLanguage("en", ignored);
        core::setAssetRoot(oldRoot);
    }

    std::vector<std::string> heard() const
    {
        std::vector<std::string> clips;
        for (const auto& r : audio::playLog())
            if (r.source == "Voice")
                clips.push_back(r.clip);
        return clips;
    }
};

TEST_F(VoiceTest, OneCueAtATimeAndTheScreenDecides)
{
    ASSERT_TRUE(engine.loadSceneNow("Selection"));
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/en/pick"}));
    EXPECT_EQ(voice::speaking(), "pick");

    voice::say("soap");
    voice::say("sponge"); // replaces the waiting soap
    // pick lasts 1.0 s: after 0.5 s sponge still waits, and after 1.2 s in all it has started.
    run(0.5f);
    EXPECT_EQ(heard().size(), 1u) << "nothing talks over a cue";
    run(0.7f);
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/en/pick", "voice/en/sponge"}));

    // A new screen silences the old one's cue at once and forgets what waited.
    voice::say("soap");
    ASSERT_TRUE(engine.loadSceneNow("Level3"));
    EXPECT_EQ(voice::speaking(), "");
    // Longer than a clip, so a soap that was still waiting would have been heard by now.
    run(1.5f);
    EXPECT_EQ(heard().size(), 2u);

    engine.world().find("Canvas")->find("Done")->setActive(true);
    step();
    EXPECT_EQ(heard().back(), "voice/en/done");
    EXPECT_EQ(voice::speaking(), "done");
    engine.world().find("Canvas")->find("Done")->setActive(false);
    step();
    EXPECT_EQ(voice::speaking(), "") << "the panel closed: its cue stops";
    engine.world().find("Canvas")->find("Done")->setActive(true);
    step();
    // The four are pick, sponge, done and done.
    EXPECT_EQ(heard().size(), 4u) << "shown again, said again";

    voice::say("no_such_line");
    EXPECT_TRUE(logged("voice: no line 'no_such_line'"));
}

TEST_F(VoiceTest, TheStoredSwitchSilencesIt)
{
    EXPECT_TRUE(voice::enabled()) << "on by default";
    voice::say("soap");
    voice::setEnabled(false);
    EXPECT_EQ(store().getInt(voice::kVoicePref, -1), 0);
    EXPECT_EQ(voice::speaking(), "") << "switching off stops the cue";
    ASSERT_TRUE(engine.loadSceneNow("Selection"));
    voice::say("sponge");
    run(1);
    // The one clip is the first soap: neither the scene's cue nor sponge played while the switch
    // was off.
    EXPECT_EQ(heard().size(), 1u);
    voice::setEnabled(true);
    voice::say("sponge");
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(VoiceTest, SpeaksTheLanguageAndFallsBackToEnglish)
{
    std::string error;
    ASSERT_TRUE(i18n::setLanguage("es", error)) << error;
    ASSERT_TRUE(engine.loadSceneNow("Selection"));
    // Outlasts the one-second pick, so soap starts at once instead of waiting.
    run(1.1f);
    voice::say("soap"); // no Spanish clip: English is better than silence
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/es/pick", "voice/en/soap"}));
}

} // namespace
