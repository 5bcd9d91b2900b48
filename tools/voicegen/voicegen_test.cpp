/*
 * Checks the voice clip pipeline stage by stage on small made-up inputs, then checks the shipped
 * assets against the translation catalogues and the voice table. The stage tests follow the order
 * of production: planning utterances, trimming and levelling samples, reading WAV, resampling, and
 * encoding to Opus. Signal results are judged by level and length, because trimming, filtering and
 * lossy coding change individual samples. The content tests share one walk over the scene JSON,
 * and report the missing entries as text that can be pasted into the catalogue or the line table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

#include "platform/audio/clip_file.h"
#include "platform/i18n/i18n.h"
#include "platform/i18n/po.h"
#include "tools/soundgen/ogg.h"
#include "tools/soundgen/opus.h"
#include "tools/soundgen/wav.h"
#include "tools/voicegen/voicegen.h"

namespace {

const std::string kAssets = std::string(TY_SOURCE_DIR) + "/assets";

// Fields are separated by bars: id, a cue, then the English text. That text is also the key under
// which the plan tests' catalogues hold the translation.
std::vector<voice::Line> twoLines()
{
    return voice::parseLines("go | shown Level* Canvas/Go | Go!\nsoap | call | Rub on the soap!\n", "lines.txt");
}

TEST(VoicegenPlan, EveryLineInEveryLanguage)
{
    // Only Spanish is passed in, yet four utterances are expected: English needs no catalogue and
    // comes first, so indexes 0 and 1 are English and index 2 is the first Spanish line.
    const auto plan = voicegen::plan(twoLines(), {{"es", {{"Go!", "¡Vamos!"}, {"Rub on the soap!", "¡Jabón!"}}}});
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[2].language, "es");
    EXPECT_EQ(plan[2].text, "¡Vamos!");
    EXPECT_EQ(plan[2].file(), "audio/voice/es/go.opus");
    EXPECT_EQ(plan[2].settings.voice, "es+f3");
    const std::string m = voicegen::manifest(plan);
    // Columns are tab-separated: language, id, voice, words per minute, pitch, text. The drift
    // test compares this text, so a change of order or separator shows up there as drift.
    EXPECT_NE(m.find("es\tgo\tes+f3\t140\t60\t¡Vamos!\n"), std::string::npos) << m;
    EXPECT_NE(m.find("en\tsoap\ten-us+f3\t145\t60\tRub on the soap!\n"), std::string::npos) << m;
}

TEST(VoicegenPlan, AMissingTranslationIsAnErrorNamingTheLine)
{
    try {
        voicegen::plan(twoLines(), {{"de", {{"Go!", "Los!"}}}});
        FAIL() << "accepted a catalogue without the soap line";
    } catch (const voicegen::Error& e) {
        EXPECT_NE(std::string(e.what()).find("locale/de.po has no translation of the voice line 'soap'"),
                  std::string::npos)
            << e.what();
    }
}

TEST(VoicegenShape, TrimsPaddingFadesEdgesAndSetsThePeak)
{
    // 1000 zeros, then 2205 samples of tone (0.1 s at 22050 Hz), then a tail that is quiet but not
    // zero. Trimming therefore has to use a threshold above 0.001, as a test for exact zeros would
    // keep the tail.
    soundgen::Buffer s(1000, 0.0f);
    for (int i = 0; i < 2205; ++i)
        s.push_back(0.25f * static_cast<float>(std::sin(i * 0.3)));
    s.resize(s.size() + 3000, 0.001f); // espeak-ng's quiet tail
    const soundgen::Buffer out = voicegen::shape(s);
    // The result can't be longer than the tone, and may lose up to ten samples where the sine
    // passes close to zero at its ends.
    EXPECT_LE(out.size(), 2205u);
    EXPECT_GE(out.size(), 2195u);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // -3 dBFS is 10^(-3/20), about 0.708, so the tone's peak of 0.25 has to be raised by roughly
    // 2.8.
    EXPECT_NEAR(peak, 0.708f, 0.01f);
    EXPECT_EQ(out.front(), 0.0f) << "faded in";
    EXPECT_EQ(out.back(), 0.0f) << "faded out";
    EXPECT_TRUE(voicegen::shape(soundgen::Buffer(500, 0.0f)).empty());
}

TEST(VoicegenWav, RejectsWhatEspeakWouldNotWrite)
{
    EXPECT_THROW(voicegen::readWav({'R', 'I', 'F', 'F'}), voicegen::Error);
    // A little-endian PCM header with two channels: 0x22 0x56 reads as 0x5622, which is 22050 Hz,
    // with 4 bytes per frame and 16 bits per sample.
    std::vector<unsigned char> stereo = {'R',  'I',  'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                                         'f',  'm',  't', ' ', 16, 0, 0, 0, 1,   0,   2,   0,
                                         0x22, 0x56, 0,   0,   0,  0, 0, 0, 4,   0,   16,  0};
    EXPECT_THROW(voicegen::readWav(stereo), voicegen::Error);
}

// The shipped rate keeps the speech band and drops what would fold back above its Nyquist frequency.
TEST(VoicegenResample, KeepsSpeechBandAndDropsWhatWouldAlias)
{
    auto tone = [](double hz, int rate, std::size_t n) {
        soundgen::Buffer b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<float>(0.5 * std::sin(2.0 * soundgen::kPi * hz * static_cast<double>(i) / rate));
        return b;
    };
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, which is where the bounds
    // near 0.35 below come from.
    auto rms = [](const soundgen::Buffer& b) { // the middle, away from the edges
        double sum = 0;
        for (std::size_t i = b.size() / 4; i < b.size() * 3 / 4; ++i)
            sum += static_cast<double>(b[i]) * b[i];
        return std::sqrt(sum / static_cast<double>(b.size() / 2));
    };
    struct Case {
        double hz;
        double minRms, maxRms;
    };
    // The output's Nyquist frequency is 8000 Hz. The first three tones lie below it and must keep
    // their level; 9500 Hz would fold back to 16000 - 9500 = 6500 Hz, inside the speech band, so
    // it must all but vanish.
    for (const Case c : {Case{300, 0.34, 0.36}, Case{3000, 0.34, 0.36}, Case{6000, 0.33, 0.36}, Case{9500, 0, 0.01}}) {
        const soundgen::Buffer out = voicegen::resample(tone(c.hz, 22050, 22050), 22050, 16000);
        EXPECT_EQ(out.size(), 16000u) << "one second stays one second";
        EXPECT_GE(rms(out), c.minRms) << c.hz << " Hz";
        EXPECT_LE(rms(out), c.maxRms) << c.hz << " Hz";
    }
    const soundgen::Buffer same = tone(440, 22050, 100);
    // Equal rates must return the samples unchanged, compared exactly and not within a tolerance.
    EXPECT_EQ(voicegen::resample(same, 22050, 22050), same);
}

// The shipped clips' codec: the decoded length is the input's to the sample (the pre-skip and the end cut
// in the headers), the fricative band (here a 5 kHz tone) survives at the shipped bit rate, the bytes are
// the same on every run, and the game reads the length from the file.
TEST(VoicegenOpus, KeepsLengthAndSpeechBandAndIsDeterministic)
{
    constexpr int kRate = voicegen::kSpeechRate;
    soundgen::Buffer in(kRate * 3 / 4, 0.0f); // 0.3 s at 300 Hz, 0.3 s at 5 kHz, 0.15 s of silence
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = t < 0.3 ? 300 : 5000;
        if (t < 0.6)
            in[i] = static_cast<float>(0.5 * std::sin(2.0 * soundgen::kPi * hz * t));
    }
    const auto bytes = soundgen::encodeOpus(in, 7, kRate, voicegen::kSpeechBitRate, soundgen::OpusContent::Speech);
    EXPECT_EQ(soundgen::encodeOpus(in, 7, kRate, voicegen::kSpeechBitRate, soundgen::OpusContent::Speech), bytes);
    // 0.75 s at 8 kbit/s is 750 bytes of speech data; the rest of the limit leaves room for the
    // Ogg pages and headers.
    EXPECT_LT(bytes.size(), 1600u) << "about 8 kbit/s";
    const std::vector<std::int16_t> pcm = soundgen::decodeOpus(bytes);
    // Opus decodes at 48 kHz, so 12000 input samples must come back as 36000. The ratio is an
    // integer division, so kRate has to divide kOpusRate evenly.
    ASSERT_EQ(pcm.size(), in.size() * (soundgen::kOpusRate / kRate));
    soundgen::Buffer decoded;
    for (std::int16_t v : pcm)
        decoded.push_back(static_cast<float>(v) / 32768.0f);
    // Back at the input's rate, the same time window covers the same sample indexes in both
    // buffers.
    const soundgen::Buffer out = voicegen::resample(decoded, soundgen::kOpusRate, kRate);
    // Takes its window in seconds and doesn't check it against the buffer, so `to` must not exceed
    // the clip's 0.75 s.
    auto rms = [](const soundgen::Buffer& b, double from, double to) {
        double sum = 0;
        const auto a = static_cast<std::size_t>(from * kRate), z = static_cast<std::size_t>(to * kRate);
        for (std::size_t i = a; i < z; ++i)
            sum += static_cast<double>(b[i]) * b[i];
        return std::sqrt(sum / static_cast<double>(z - a));
    };
    // Each window stays 50 ms clear of its tone's start and end, where the codec smears the
    // change. A lossy codec doesn't keep the waveform, so only the level is compared, within half
    // of the original either way.
    for (const auto& [from, to] : {std::pair{0.05, 0.25}, std::pair{0.35, 0.55}}) {
        EXPECT_GT(rms(out, from, to), 0.5 * rms(in, from, to)) << from << " s";
        EXPECT_LT(rms(out, from, to), 1.5 * rms(in, from, to)) << from << " s";
    }
    EXPECT_LT(rms(out, 0.65, 0.75), 0.01) << "the silence stays silent";

    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("voicegen_opus_" + std::to_string(getpid()) + ".opus");
    soundgen::writeFile(path, bytes);
    const std::optional<float> length = audio::soundFileLength(path.string());
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.75f, 1e-4f);
    std::filesystem::remove(path);

    // Input that isn't Opus gives an empty result and not an exception, whether it is a complete
    // Ogg file of another codec or just the four-byte page marker.
    EXPECT_TRUE(soundgen::decodeOpus(soundgen::encodeOgg(in, 7, -0.1f, kRate)).empty()) << "Vorbis is not Opus";
    EXPECT_TRUE(soundgen::decodeOpus({'O', 'g', 'g', 'S'}).empty());
}

// Runs only where espeak-ng is installed: what it says may differ between its releases, so this checks
// only that speech comes out, at our rate and in a sensible length.
TEST(VoicegenSpeak, EspeakSaysALine)
{
    // The shell's `command -v` exits with zero only when it finds the program, so any other status
    // skips the test.
    if (std::system("command -v espeak-ng > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "espeak-ng is not installed";
    const voicegen::Utterance u{"de", "go", "Los geht's!", voicegen::settingsFor("de")};
    // speak returns samples at kSampleRate, which is also shape's default rate. Silent output
    // would be trimmed to nothing and fail the lower bound below.
    const soundgen::Buffer speech = voicegen::shape(voicegen::speak(u));
    const double seconds = static_cast<double>(speech.size()) / soundgen::kSampleRate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 3.0);
}

// What the shipped scenes show and say, against the catalogues and the voice table.
struct ShippedTexts {
    // Also receives the strings of "words" lists and the advert captions, which are added without
    // the letter check.
    std::set<std::string> shown;    // ui Text texts with a letter in them
    std::set<std::string> dialogue; // speech bubbles (Typewritter), shown and spoken
};

// Bytes from 0x80 up belong to non-ASCII UTF-8 characters and count as letters, so "¡" passes
// while "12" doesn't. Taking unsigned char matters: a negative value is undefined for isalpha and
// would never reach 0x80.
bool hasLetter(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

ShippedTexts shippedTexts()
{
    // The developer galleries show the engine's widgets to kit developers, not to children.
    const std::set<std::string> galleries{"Gallery", "PhysicsGallery", "MotionGallery", "ServicesGallery"};
    ShippedTexts out;
    // A lambda can't name itself, so it is handed in as `self`; the explicit return type is needed
    // because the body calls it before a type could be deduced.
    auto walk = [&](auto&& self, const nlohmann::json& j) -> void {
        if (j.is_object()) {
            // The contains checks must come first, since operator[] on a const JSON object is
            // undefined for a missing key.
            if (j.contains("type") && j["type"] == "Text" && j.contains("text") && j["text"].is_string() &&
                hasLetter(j["text"].get<std::string>()))
                out.shown.insert(j["text"].get<std::string>());
            for (const char* list : {"Dialogues", "words"})
                if (j.contains(list) && j[list].is_array())
                    for (const auto& d : j[list])
                        if (d.is_string())
                            (std::string(list) == "Dialogues" ? out.dialogue : out.shown).insert(d.get<std::string>());
            for (const auto& [k, v] : j.items())
                self(self, v);
        } else if (j.is_array()) {
            for (const auto& v : j)
                self(self, v);
        }
    };
    // The house adverts' captions, shown over their pictures.
    {
        std::ifstream in(kAssets + "/settings.json");
        const nlohmann::json settings = nlohmann::json::parse(in);
        for (const auto& [key, value] : settings["ads"]["house"].items())
            if (key.ends_with("Captions"))
                for (const auto& c : value)
                    out.shown.insert(c.get<std::string>());
    }
    for (const char* folder : {"scenes", "templates"})
        for (const auto& e : std::filesystem::directory_iterator(kAssets + "/" + folder))
            if (e.path().extension() == ".json" && !galleries.count(e.path().stem().string())) {
                std::ifstream in(e.path());
                // Parsing throws on malformed JSON, so a broken scene fails the calling test
                // instead of being passed over.
                walk(walk, nlohmann::json::parse(in));
            }
    return out;
}

TEST(ShippedContent, EveryTextAndVoiceLineIsTranslated)
{
    const ShippedTexts texts = shippedTexts();
    // An empty walk would leave nothing to look up and let the test pass, so it stops here unless
    // enough texts were found.
    ASSERT_GT(texts.shown.size(), 20u) << "the scene walk found the texts";
    std::set<std::string> wanted = texts.shown;
    wanted.insert(texts.dialogue.begin(), texts.dialogue.end());
    for (const voice::Line& l : voice::loadLines(kAssets))
        wanted.insert(l.text);
    for (const std::string& language : i18n::available(kAssets)) {
        if (language == i18n::kSourceLanguage)
            continue;
        const std::string path = kAssets + "/locale/" + language + ".po";
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        const auto table = i18n::parsePo(s.str(), path);
        std::string missing;
        for (const std::string& t : wanted)
            if (!table.count(t))
                missing += "msgid \"" + t + "\"\nmsgstr \"\"\n\n";
        EXPECT_TRUE(missing.empty()) << "add to assets/locale/" << language << ".po:\n\n" << missing;
    }
    // Guards the loop above in the same way: with no catalogues found it would have checked
    // nothing.
    EXPECT_GE(i18n::available(kAssets).size(), 3u) << "English, Spanish and German";
}

TEST(ShippedContent, EverySpeechBubbleIsSpoken)
{
    std::set<std::string> spoken;
    for (const voice::Line& l : voice::loadLines(kAssets))
        spoken.insert(l.text);
    std::string missing;
    // The loop's reference to the member keeps the whole temporary ShippedTexts alive until the
    // loop ends. Only this direction is checked, so a voice line without a bubble is fine.
    for (const std::string& d : shippedTexts().dialogue)
        if (!spoken.count(d))
            missing += "some_id | call | " + d + "\n";
    EXPECT_TRUE(missing.empty()) << "add to assets/voice/lines.txt (then translate, run voicegen assets):\n" << missing;
}

} // namespace
