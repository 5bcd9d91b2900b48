// soundgen DIR: synthesises every sound and music loop of the game into DIR: Ogg Vorbis, but short
// effect loops as WAV (see shipsAsOgg).
// The output is the same on every run, so the committed files change only when a recipe does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/soundgen/ogg.h"
#include "tools/soundgen/opus.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/wav.h"

namespace {

double toDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -120.0; }

void describe(const soundgen::Recipe& r, const soundgen::Buffer& s, std::size_t bytes)
{
    double peak = 0.0, energy = 0.0;
    for (float v : s) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        energy += static_cast<double>(v) * v;
    }
    const double rms = s.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(s.size()));
    std::printf("%-18s %-8s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7zu bytes\n", std::string(r.name).c_str(),
                r.kind == soundgen::Kind::Loop ? "loop" : "one-shot", soundgen::timeOf(s.size()), toDb(peak), toDb(rms),
                bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR   (e.g. soundgen assets/audio)\n");
        return argc == 2 ? 0 : 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        for (const soundgen::Recipe& recipe : soundgen::recipes()) {
            const soundgen::Buffer sound = soundgen::build(recipe);
            const bool ogg = soundgen::shipsAsOgg(recipe);
            const std::uint32_t serial = soundgen::streamSerial(recipe.name);
            const auto bytes =
                ogg ? soundgen::encodeOgg(sound, serial) : soundgen::encodeEffect(sound, serial, recipe.kind);
            const std::string ext = ogg ? ".ogg" : ".opus";
            soundgen::writeFile(dir / (std::string(recipe.name) + ext), bytes);
            // The game looks for .wav, then .ogg, then .opus: no other kind may stay behind.
            for (const char* other : {".wav", ".ogg", ".opus"})
                if (other != ext)
                    std::filesystem::remove(dir / (std::string(recipe.name) + other));
            describe(recipe, sound, bytes.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
