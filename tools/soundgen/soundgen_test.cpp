#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/instruments.h"
#include "tools/soundgen/master.h"
#include "tools/soundgen/ogg.h"
#include "tools/soundgen/opus.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/sequencer.h"
#include "tools/soundgen/wav.h"

namespace soundgen {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pcm = std::vector<std::int16_t>;

// A WAV file read the way a player reads it, independently of the writer: walk the chunks, check
// every size against the bytes that are really there.
struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
    Pcm samples;
};

std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
bool tagAt(const Bytes& b, std::size_t at, const char* tag) { return std::equal(tag, tag + 4, b.begin() + at); }

Wav parseWav(const Bytes& b)
{
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE"))
        throw std::runtime_error("no RIFF/WAVE header");
    if (le32(b, 4) != b.size() - 8)
        throw std::runtime_error("RIFF size does not match the file size");
    Wav w;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size())
            throw std::runtime_error("chunk runs past the end of the file");
        if (tagAt(b, at, "fmt ")) {
            if (size < 16)
                throw std::runtime_error("fmt chunk too short");
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = le32(b, at + 12);
            w.byteRate = le32(b, at + 16);
            w.blockAlign = le16(b, at + 20);
            w.bits = le16(b, at + 22);
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            if (size % 2 != 0)
                throw std::runtime_error("data is not whole 16-bit samples");
            for (std::size_t i = 0; i < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le16(b, at + 8 + i)));
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        throw std::runtime_error("fmt or data chunk missing");
    return w;
}

double dbfs(double value) { return 20.0 * std::log10(std::max(value, 1e-9) / 32767.0); }

double rmsOf(const Pcm& s)
{
    double e = 0.0;
    for (auto v : s)
        e += static_cast<double>(v) * v;
    return std::sqrt(e / static_cast<double>(s.size()));
}

int peakOf(const Pcm& s)
{
    int peak = 0;
    for (auto v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Does the end of a loop lead into its start like any other pair of neighbouring samples? The step
// and the bend (second difference) across the seam are compared with the largest ones nearby,
// ~12 ms either side: a cut-off tail or a missing one shows as an outsized step or bend.
testing::AssertionResult joinsSmoothly(const Pcm& s)
{
    const long n = static_cast<long>(s.size());
    constexpr long kNear = 256;
    if (n < 4 * kNear)
        return testing::AssertionFailure() << "too short for a loop: " << n << " samples";
    const auto at = [&](long i) { return static_cast<double>(s[static_cast<std::size_t>(((i % n) + n) % n)]); };
    const auto step = [&](long i) { return std::fabs(at(i) - at(i - 1)); };
    const auto bend = [&](long i) { return std::fabs(at(i) - 2.0 * at(i - 1) + at(i - 2)); };
    double nearStep = 0.0, nearBend = 0.0;
    for (long i = -kNear; i < kNear; ++i) {
        if (i >= 0 && i <= 1)
            continue; // the seam itself
        if (i != 0)
            nearStep = std::max(nearStep, step(i));
        nearBend = std::max(nearBend, bend(i));
    }
    const double seamStep = step(0);
    const double seamBend = std::max(bend(0), bend(1));
    if (seamStep <= 1.5 * nearStep + 2.0 && seamBend <= 1.5 * nearBend + 2.0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "seam step " << seamStep << " (largest nearby " << nearStep << "), seam bend "
                                       << seamBend << " (largest nearby " << nearBend << ")";
}

// Share of a sound's energy above `hz`, through two cascaded second-order high-passes (RBJ
// cookbook, written out here so the check does not lean on the generator's own filters).
double energyAbove(const Pcm& s, double hz)
{
    const double w0 = 2.0 * kPi * hz / 22050.0, alpha = std::sin(w0) / (2.0 * 0.7071), c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    std::vector<double> x(s.begin(), s.end());
    const double total = std::inner_product(x.begin(), x.end(), x.begin(), 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
        }
    }
    return std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / total;
}

Pcm toPcm(const Buffer& b) { return parseWav(encodeWav(b)).samples; }

// Builds every sound once for the whole suite: rendering the music takes a moment.
class GeneratedSounds : public testing::Test {
protected:
    struct Made {
        const Recipe* recipe;
        Bytes bytes;
        Wav wav;
    };
    static void SetUpTestSuite()
    {
        for (const Recipe& r : recipes()) {
            Bytes bytes = encodeWav(build(r));
            Wav wav = parseWav(bytes);
            made().push_back({&r, std::move(bytes), std::move(wav)});
        }
    }
    static std::vector<Made>& made()
    {
        static std::vector<Made> all;
        return all;
    }
};

TEST_F(GeneratedSounds, EveryClipTheScenesNameIsMadeOnce)
{
    const std::set<std::string> wanted = {
        "click",      "pick_up",          "part_fitted",    "truck_start",  "engine_loop", "spray",
        "soap",       "sponge",           "bubble_pop",     "pump",         "fuel_full",   "coin",
        "crush",      "box_break",        "jump",           "finish",       "fireworks",   "balloon_pop",
        "unlock",     "not_enough_coins", "countdown_beep", "countdown_go", "whoosh",      "reward",
        "menu_music", "level_music"};
    std::multiset<std::string> names;
    for (const auto& m : made())
        names.insert(std::string(m.recipe->name));
    for (const auto& name : names)
        EXPECT_EQ(names.count(name), 1u) << name << " is made twice";
    for (const auto& name : wanted)
        EXPECT_EQ(names.count(name), 1u) << name << " is missing";
}

TEST_F(GeneratedSounds, HeaderIsValidAndDescribesTheData)
{
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        EXPECT_EQ(m.wav.format, 1); // PCM
        EXPECT_EQ(m.wav.channels, 1);
        EXPECT_EQ(m.wav.rate, 22050u);
        EXPECT_EQ(m.wav.bits, 16);
        EXPECT_EQ(m.wav.blockAlign, 2);
        EXPECT_EQ(m.wav.byteRate, 44100u);
        EXPECT_EQ(m.bytes.size(), 44 + 2 * m.wav.samples.size());
        EXPECT_GT(m.wav.samples.size(), 0u);
    }
}

TEST_F(GeneratedSounds, PeakSitsAtItsTargetAndNeverBeyond)
{
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        const double target = dbToGain(m.recipe->peakDb) * 32767.0;
        const int peak = peakOf(m.wav.samples);
        EXPECT_LE(peak, std::lround(target) + 1) << "beyond the peak target";
        EXPECT_GE(peak, target * dbToGain(-0.5)) << "not normalised";
        EXPECT_LE(m.recipe->peakDb, kPeakDb);
    }
}

TEST_F(GeneratedSounds, LoudnessIsSaneAndThereIsNoDcOffset)
{
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        const Pcm& s = m.wav.samples;
        const double rms = dbfs(rmsOf(s));
        EXPECT_GE(rms, -32.0) << "too quiet next to the others";
        EXPECT_LE(rms, -7.0) << "squashed: too loud for its peak";
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::fabs(mean), 3.0) << "DC offset of " << mean << " steps";
    }
}

// Bare noise or an unfiltered buzz puts a third or more of its energy up there; soft sounds do not.
TEST_F(GeneratedSounds, LittleEnergyInTheHarshTopOctaves)
{
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        EXPECT_LT(energyAbove(m.wav.samples, 5000.0), 0.12);
    }
}

TEST_F(GeneratedSounds, OneShotsAreShortAndStartAndEndInSilence)
{
    for (const auto& m : made()) {
        if (m.recipe->kind != Kind::OneShot)
            continue;
        SCOPED_TRACE(std::string(m.recipe->name));
        const Pcm& s = m.wav.samples;
        EXPECT_LE(std::abs(s.front()), 1);
        EXPECT_LE(std::abs(s.back()), 1);
        EXPECT_LE(s.size(), 3u * 22050u);
    }
}

TEST_F(GeneratedSounds, LoopsJoinWithoutAJumpAtTheSeam)
{
    for (const auto& m : made()) {
        if (m.recipe->kind != Kind::Loop)
            continue;
        SCOPED_TRACE(std::string(m.recipe->name));
        EXPECT_TRUE(joinsSmoothly(m.wav.samples));
    }
}

TEST_F(GeneratedSounds, MusicLoopsLastSixteenToTwentySecondsAndStaySmall)
{
    int music = 0;
    for (const auto& m : made()) {
        if (std::string(m.recipe->name).find("_music") == std::string::npos)
            continue;
        SCOPED_TRACE(std::string(m.recipe->name));
        ++music;
        EXPECT_EQ(m.recipe->kind, Kind::Loop);
        const double seconds = static_cast<double>(m.wav.samples.size()) / 22050.0;
        EXPECT_GE(seconds, 16.0);
        EXPECT_LE(seconds, 20.0);
        EXPECT_LT(m.bytes.size(), 1000000u);
    }
    EXPECT_GE(music, 2);
}

TEST_F(GeneratedSounds, OutputIsTheSameOnEveryRun)
{
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        EXPECT_TRUE(encodeWav(build(*m.recipe)) == m.bytes);
    }
}

// The game ships the music as Ogg Vorbis and the effects as Opus: decoded, each file is the recipe's length
// (Vorbis to the sample, Opus at its 48 kHz), as loud as the recipe (a perceptual codec keeps loudness, not
// the waveform of noise), and a loop still joins its end to its start.
TEST_F(GeneratedSounds, EncodedFilesDecodeToTheRecipeAndLoopsStaySeamless)
{
    std::size_t shippedBytes = 0, wavBytes = 0;
    int music = 0;
    for (const auto& m : made()) {
        SCOPED_TRACE(std::string(m.recipe->name));
        wavBytes += m.bytes.size();
        const auto rmsDb = [](const Pcm& p) {
            double e = 0;
            for (auto v : p)
                e += static_cast<double>(v) * v;
            return 10.0 * std::log10(e / static_cast<double>(p.size()) + 1e-9);
        };
        // The codec overshoots on noise; a handful of samples at full scale is not heard, more would be.
        const auto clippedIn = [](const Pcm& p) {
            return std::count_if(p.begin(), p.end(), [](auto v) { return std::abs(v) >= 32767; });
        };
        if (shipsAsOpus(*m.recipe)) {
            // An effect: Opus at 24 kHz, decoded at 48 kHz, the recipe's length and loudness, and a loop's
            // seam joins (the codec's edges lie in the pre-roll and after the cut).
            const Bytes opus = encodeEffect(build(*m.recipe), streamSerial(m.recipe->name), m.recipe->kind);
            shippedBytes += opus.size();
            const Pcm decoded = decodeOpus(opus);
            const auto expected = static_cast<std::size_t>(
                std::llround(static_cast<double>(m.wav.samples.size()) * kOpusRate / kSampleRate));
            EXPECT_LE(std::abs(static_cast<long>(decoded.size()) - static_cast<long>(expected)), 2);
            EXPECT_NEAR(rmsDb(decoded), rmsDb(m.wav.samples), 1.0);
            EXPECT_LE(clippedIn(decoded) * 10000, static_cast<long>(decoded.size())) << "samples clipped";
            if (m.recipe->kind == Kind::Loop) {
                EXPECT_TRUE(joinsSmoothly(decoded));
            }
            continue;
        }
        const Bytes ogg = encodeOgg(build(*m.recipe), streamSerial(m.recipe->name));
        shippedBytes += ogg.size();
        int rate = 0, channels = 0;
        const Pcm decoded = decodeOgg(ogg, &rate, &channels);
        EXPECT_EQ(rate, 22050);
        EXPECT_EQ(channels, 1);
        ASSERT_EQ(decoded.size(), m.wav.samples.size());
        EXPECT_NEAR(rmsDb(decoded), rmsDb(m.wav.samples), 1.0);
        EXPECT_LE(clippedIn(decoded) * 10000, static_cast<long>(decoded.size())) << "samples clipped";
        if (m.recipe->kind == Kind::Loop) {
            ++music;
            EXPECT_TRUE(joinsSmoothly(decoded));
        }
    }
    EXPECT_GE(music, 2);
    EXPECT_LT(shippedBytes * 3, wavBytes); // what the smaller package is for
}

// The shipped files must be what the recipes make now: a changed recipe needs a rebuild of the
// assets. One step of rounding is allowed, for a compiler that orders a sum differently.
TEST_F(GeneratedSounds, ShippedFilesMatchTheRecipes)
{
    for (const auto& m : made()) {
        const std::string name(m.recipe->name);
        SCOPED_TRACE(name);
        const bool ogg = shipsAsOgg(*m.recipe);
        const std::string base = std::string(TY_SOURCE_DIR) + "/assets/audio/" + name;
        const std::string ext = ogg ? ".ogg" : ".opus";
        for (const char* other : {".wav", ".ogg", ".opus"}) {
            if (other != ext) {
                EXPECT_FALSE(std::filesystem::exists(base + other)) << "a stale file of another kind: " << other;
            }
        }
        std::ifstream file(base + ext, std::ios::binary);
        ASSERT_TRUE(file) << "not shipped; run: soundgen assets/audio";
        const Bytes shipped{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const Pcm s = ogg ? decodeOgg(shipped) : decodeOpus(shipped);
        const std::uint32_t serial = streamSerial(m.recipe->name);
        const Pcm now = ogg ? decodeOgg(encodeOgg(build(*m.recipe), serial))
                            : decodeOpus(encodeEffect(build(*m.recipe), serial, m.recipe->kind));
        ASSERT_EQ(s.size(), now.size()) << "out of date; run: soundgen assets/audio";
        int worst = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            worst = std::max(worst, std::abs(s[i] - now[i]));
        EXPECT_LE(worst, 1) << "out of date; run: soundgen assets/audio";
    }
}

// The seam check itself: it must reject the faults it is there for.
TEST(LoopSeam, RejectsACutWaveAndAcceptsAWholeOne)
{
    const auto sine = [](double cycles) {
        Buffer b(22050);
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<float>(0.5 * std::sin(2.0 * kPi * cycles * static_cast<double>(i) / 22050.0));
        return toPcm(b);
    };
    EXPECT_TRUE(joinsSmoothly(sine(220.0)));  // whole cycles: joins
    EXPECT_FALSE(joinsSmoothly(sine(220.3))); // cut mid-cycle
}

TEST(LoopSeam, ATailThatDoesNotWrapShowsAtTheSeam)
{
    // A bass note held over the end of an 8-step loop: the sequencer wraps its tail to the start.
    Sequencer wrapped(2756, 8);
    wrapped.play(bass, 6, noteHz("C3"), 4.0, 0.8);
    EXPECT_TRUE(joinsSmoothly(toPcm(wrapped.loop())));

    // The same note laid in without wrapping and cut at the loop end.
    Buffer cut(wrapped.loop().size(), 0.0f);
    mixInto(cut, bass({noteHz("C3"), 4.0 * 2756 / 22050.0, 0.8, 1}), 6 * 2756);
    cut.resize(wrapped.loop().size());
    EXPECT_FALSE(joinsSmoothly(toPcm(cut)));
}

TEST(NoteNames, GiveTheirPitch)
{
    const struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"A3", 220.0}, {"C4", 261.626}, {"F#5", 739.989}, {"Bb3", 233.082}, {"C0", 16.352}};
    for (const auto& c : cases)
        EXPECT_NEAR(noteHz(c.name), c.hz, 0.01) << c.name;
    for (const char* bad : {"", "H4", "A", "A#", "C10", "c4", "A4x", "-"})
        EXPECT_THROW(noteHz(bad), std::invalid_argument) << bad;
}

TEST(Mastering, OneShotLosesItsOffsetKeepsSilentEdgesAndPeaksAtTarget)
{
    Buffer b(4000);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(0.4 + 2.0 * std::sin(2.0 * kPi * 300.0 * static_cast<double>(i) / 22050.0));
    masterOneShot(b, -3.0);
    const Pcm s = toPcm(b);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_LT(std::fabs(std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size())), 1.0);
    EXPECT_NEAR(peakOf(s), dbToGain(-3.0) * 32767.0, 1.0);
}

TEST(Mastering, LoopKeepsItsSeam)
{
    Sequencer seq(2205, 16);
    seq.melody(lead, 0, "C5 - E5 - G5 - - - C6 - - - G5 - - -", 1.0);
    seq.hits(kick, 0, "x...x...x...x...", 1.0);
    Buffer loop = seq.loop();
    for (float& v : loop)
        v += 0.3f; // an offset that mastering must take out
    masterLoop(loop, -3.0);
    const Pcm s = toPcm(loop);
    EXPECT_TRUE(joinsSmoothly(s));
    EXPECT_LT(std::fabs(std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size())), 1.0);
}

TEST(WavFile, ClampsOutOfRangeSamples)
{
    const Pcm s = toPcm({2.0f, -2.0f, 0.5f, 0.0f});
    EXPECT_EQ(s, (Pcm{32767, -32767, 16384, 0}));
}

} // namespace
} // namespace soundgen
