// voicegen ASSETS           speaks every voice line in every language into ASSETS/audio/voice/
// voicegen --check ASSETS   exits 1 when the shipped clips do not match the lines and catalogues now
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/i18n/i18n.h"
#include "platform/i18n/po.h"
#include "tools/soundgen/ogg.h"
#include "tools/soundgen/opus.h"
#include "tools/soundgen/wav.h"
#include "tools/voicegen/voicegen.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error. check relies on this: a
// missing manifest differs from the generated one, which has at least its heading line.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both check and generate start from this list, so they agree on which clips should exist and what
// each one says.
std::vector<voicegen::Utterance> planFor(const fs::path& assets)
{
    std::map<std::string, std::map<std::string, std::string>> catalogues;
    // The source language needs no catalogue, because plan takes its texts straight from the
    // lines.
    for (const std::string& language : i18n::available(assets.string()))
        if (language != i18n::kSourceLanguage) {
            const fs::path po = assets / "locale" / (language + ".po");
            catalogues[language] = i18n::parsePo(readText(po), po.string());
        }
    return voicegen::plan(voice::loadLines(assets.string()), catalogues);
}

// Clips under audio/voice/ that no utterance writes.
std::vector<fs::path> strays(const fs::path& assets, const std::vector<voicegen::Utterance>& plan)
{
    // Paths are compared by their spelling, not by the file they reach, so both sides are built
    // from the same assets prefix.
    std::set<fs::path> wanted;
    for (const auto& u : plan)
        wanted.insert(assets / u.file());
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no strays instead of an
    // exception. The paths are gathered first, so generate does not delete from a folder it is
    // still walking.
    for (const auto& e : fs::recursive_directory_iterator(assets / "audio/voice", ec))
        if (e.is_regular_file() && !wanted.count(e.path()))
            out.push_back(e.path());
    return out;
}

// Writes nothing and counts every mismatch before returning, so one run lists them all. Wording
// and voice settings are compared through the manifest; a clip's own bytes only have to decode to
// some sound.
int check(const fs::path& assets)
{
    const auto plan = planFor(assets);
    int stale = 0;
    if (readText(assets / "voice/manifest.txt") != voicegen::manifest(plan)) {
        std::fprintf(stderr, "voicegen: voice/manifest.txt differs from the lines and catalogues\n");
        ++stale;
    }
    for (const auto& u : plan) {
        std::ifstream in(assets / u.file(), std::ios::binary);
        // A clip that cannot be opened leaves this vector empty, which is why missing and
        // undecodable clips share one message.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (soundgen::decodeOpus(bytes).empty()) {
            std::fprintf(stderr, "voicegen: %s is missing or not Ogg Opus\n", u.file().c_str());
            ++stale;
        }
    }
    for (const fs::path& p : strays(assets, plan)) {
        std::fprintf(stderr, "voicegen: %s is no voice line's clip\n", p.c_str());
        ++stale;
    }
    if (stale) {
        std::fprintf(stderr, "voicegen: out of date; run: voicegen assets (from the source tree), commit the result\n");
        return 1;
    }
    std::printf("voicegen: %zu clips match the lines and catalogues\n", plan.size());
    return 0;
}

// The order matters: clips first, then strays, then the manifest. If a line fails, the exception
// leaves before the last two steps, so no old clip is deleted and the old manifest stays, and
// check still reports a changed text.
int generate(const fs::path& assets)
{
    const auto plan = planFor(assets);
    std::size_t total = 0;
    for (const auto& u : plan) {
        // Speech arrives at kSampleRate and is shaped after resampling, because shape measures its
        // fades in samples of the final rate and sets the peak on the samples that get encoded.
        const soundgen::Buffer speech =
            voicegen::shape(voicegen::resample(voicegen::speak(u), soundgen::kSampleRate, voicegen::kSpeechRate),
                            voicegen::kSpeechRate);
        // shape returns an empty buffer when no sample rises above its quiet threshold, so silence
        // stops the run here rather than becoming a clip.
        if (speech.empty())
            throw voicegen::Error("espeak-ng said nothing for " + u.language + " '" + u.id + "'");
        const auto bytes =
            soundgen::encodeOpus(speech, soundgen::streamSerial(u.language + "/" + u.id), voicegen::kSpeechRate,
                                 voicegen::kSpeechBitRate, soundgen::OpusContent::Speech);
        fs::create_directories((assets / u.file()).parent_path());
        soundgen::writeFile(assets / u.file(), bytes);
        total += bytes.size();
        std::printf("%s %-12s %5.2f s %6zu bytes  %s\n", u.language.c_str(), u.id.c_str(),
                    static_cast<double>(speech.size()) / voicegen::kSpeechRate, bytes.size(), u.text.c_str());
    }
    for (const fs::path& p : strays(assets, plan))
        fs::remove(p);
    std::ofstream(assets / "voice/manifest.txt", std::ios::binary) << voicegen::manifest(plan);
    std::printf("voicegen: %zu clips, %zu bytes\n", plan.size(), total);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    // Two arguments are accepted only when the first is --check. Misuse exits with 2, which keeps
    // it apart from the 1 of stale clips or a failed run.
    if (argc < 2 || argc > 3 || first == "--help" || (argc == 3 && first != "--check")) {
        std::fprintf(stderr, "usage: voicegen [--check] ASSETS_DIR   (e.g. voicegen assets)\n");
        return first == "--help" ? 0 : 2;
    }
    try {
        return argc == 3 ? check(argv[2]) : generate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voicegen: %s\n", e.what());
        return 1;
    }
}
