// The music loops. Step lengths are whole samples (the tempos are chosen for it), so every bar
// starts on an exact sample and the loop length is exactly bars x 16 steps.
#include "tools/soundgen/music.h"

#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/instruments.h"
#include "tools/soundgen/sequencer.h"

namespace soundgen::music {
namespace {

constexpr int kStepsPerBar = 16; // sixteenth notes

// Samples per sixteenth note at `bpm`; the tempos used divide the rate evenly.
std::size_t stepSamples(int bpm) { return static_cast<std::size_t>(kSampleRate * 60 / bpm / 4); }

struct Bar {
    std::string_view melody;
    std::vector<std::string_view> chord;
    std::string_view root;
    std::string_view fifth;
};

// Root, fifth, root again: a bouncy bass that outlines the chord.
std::string bounceBass(std::string_view root, std::string_view fifth)
{
    const std::string r(root), f(fifth);
    return r + " - . . " + f + " - . " + r + " " + r + " - . . " + f + " - " + r + " .";
}

// Driving eighth notes, octave jumps: root low, root high.
std::string driveBass(std::string_view root, std::string_view high)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += std::string(root) + " . " + std::string(high) + " . ";
    return out;
}

} // namespace

Buffer menu()
{
    // C  Am  F  G  C  Am  Dm-G  C: sunny and simple, the tune a child hums on the menu.
    const Bar bars[] = {
        {"E5 - G5 - C6 - G5 - E5 - . . D5 - E5 -", {"C4", "E4", "G4"}, "C3", "G2"},
        {"C5 - E5 - A5 - - - G5 - E5 - C5 - . .", {"A3", "C4", "E4"}, "A2", "E2"},
        {"A4 - C5 - F5 - A5 - G5 - F5 - E5 - D5 -", {"F3", "A3", "C4"}, "F2", "C3"},
        {"D5 - - - G5 - - - B4 - D5 - G5 - - -", {"G3", "B3", "D4"}, "G2", "D3"},
        {"E5 - G5 - C6 - E6 - D6 - C6 - G5 - - -", {"C4", "E4", "G4"}, "C3", "G2"},
        {"A5 - G5 - E5 - C5 - E5 - - - . . . .", {"A3", "C4", "E4"}, "A2", "E2"},
        {"F5 - A5 - D6 - . . B5 - G5 - D5 - F5 -", {"D4", "F4", "A4"}, "D3", "A2"},
        {"E5 - - - C5 - - - . . . . . . . .", {"C4", "E4", "G4"}, "C3", "G2"},
    };
    Sequencer seq(stepSamples(105), 8 * kStepsPerBar);
    for (int b = 0; b < 8; ++b) {
        const int at = b * kStepsPerBar;
        seq.melody(lead, at, bars[b].melody, 0.5);
        seq.melody(bass, at, bounceBass(bars[b].root, bars[b].fifth), 0.55);
        if (b == 6) { // Dm then G within the bar
            seq.chord(pad, at, bars[b].chord, 8, 0.16);
            seq.chord(pad, at + 8, {"G3", "B3", "D4"}, 8, 0.16);
        } else {
            seq.chord(pad, at, bars[b].chord, 16, 0.16);
        }
        seq.hits(kick, at, "x.....o. x.......", 0.75);
        seq.hits(snare, at, "....x... ....x...", 0.3);
        seq.hits(hat, at, "..o...o. ..o...o.", 0.3);
    }
    return seq.loop();
}

Buffer garage()
{
    // F  Dm  Bb  C  F  Dm  Gm-C  F on mallets: a busy, friendly workshop.
    const Bar bars[] = {
        {"A5 . C6 . A5 . F5 . G5 . A5 . C6 - - .", {"F3", "A3", "C4"}, "F2", "C3"},
        {"D6 . C6 . A5 . F5 . D5 - - . F5 - - .", {"D3", "F3", "A3"}, "D2", "A2"},
        {"D5 . F5 . Bb5 . A5 . G5 . F5 . D5 - - .", {"Bb2", "D3", "F3"}, "Bb1", "F2"},
        {"E5 . G5 . C6 . Bb5 . A5 . G5 . E5 - - .", {"C3", "E3", "G3"}, "C2", "G2"},
        {"F5 . A5 . C6 . F6 . E6 . C6 . A5 - - .", {"F3", "A3", "C4"}, "F2", "C3"},
        {"A5 . F5 . D5 . F5 . A5 - - . . . . .", {"D3", "F3", "A3"}, "D2", "A2"},
        {"Bb5 . A5 . G5 . D5 . E5 . G5 . C6 . Bb5 .", {"G3", "Bb3", "D4"}, "G2", "D3"},
        {"A5 - - . F5 - - . . . . . . . . .", {"F3", "A3", "C4"}, "F2", "C3"},
    };
    Sequencer seq(stepSamples(98), 8 * kStepsPerBar);
    for (int b = 0; b < 8; ++b) {
        const int at = b * kStepsPerBar;
        seq.melody(mallet, at, bars[b].melody, 0.6);
        seq.melody(bass, at, bounceBass(bars[b].root, bars[b].fifth), 0.5);
        if (b == 6) { // Gm then C within the bar
            seq.chord(pad, at, bars[b].chord, 8, 0.13);
            seq.chord(pad, at + 8, {"C3", "E3", "G3"}, 8, 0.13);
        } else {
            seq.chord(pad, at, bars[b].chord, 16, 0.13);
        }
        seq.hits(kick, at, "x....... x.......", 0.6);
        seq.hits(snare, at, "....o... ....o..o", 0.3);
        seq.hits(hat, at, "..o...o. ..o...o.", 0.35);
    }
    return seq.loop();
}

Buffer level()
{
    // G  Em  C  D three times: the tune, a higher answer, the tune again leading home to G.
    const Bar bars[] = {
        {"G5 . B5 . D6 . B5 . G5 . A5 . B5 - - .", {"G3", "B3", "D4"}, "G2", "G3"},
        {"E5 . G5 . B5 . G5 . E5 . F#5 . G5 - - .", {"E3", "G3", "B3"}, "E2", "E3"},
        {"C6 . B5 . A5 . G5 . E5 . G5 . A5 - - .", {"C3", "E3", "G3"}, "C2", "C3"},
        {"D6 - - . C6 . B5 . A5 - - . F#5 - - .", {"D3", "F#3", "A3"}, "D2", "D3"},
        {"D6 - B5 . D6 - B5 . G6 - - . D6 - - .", {"G3", "B3", "D4"}, "G2", "G3"},
        {"E6 - B5 . E6 - B5 . G5 - A5 . B5 - - .", {"E3", "G3", "B3"}, "E2", "E3"},
        {"C6 - A5 . E5 - A5 . C6 - D6 . E6 - - .", {"C3", "E3", "G3"}, "C2", "C3"},
        {"D6 - . D6 . D6 F#5 . A5 - . F#5 . . D5 .", {"D3", "F#3", "A3"}, "D2", "D3"},
        {"G5 . B5 . D6 . B5 . G5 . A5 . B5 - - .", {"G3", "B3", "D4"}, "G2", "G3"},
        {"E5 . G5 . B5 . G5 . E5 . F#5 . G5 - - .", {"E3", "G3", "B3"}, "E2", "E3"},
        {"C6 . B5 . A5 . G5 . E5 . G5 . A5 - - .", {"C3", "E3", "G3"}, "C2", "C3"},
        {"A5 - B5 . C6 - B5 . A5 - - - F#5 - - .", {"D3", "F#3", "A3"}, "D2", "D3"},
    };
    Sequencer seq(stepSamples(150), 12 * kStepsPerBar);
    for (int b = 0; b < 12; ++b) {
        const int at = b * kStepsPerBar;
        const bool lastOfPhrase = b % 4 == 3;
        seq.melody(lead, at, bars[b].melody, 0.5);
        seq.melody(bass, at, driveBass(bars[b].root, bars[b].fifth), 0.5);
        for (int stab = 2; stab < kStepsPerBar; stab += 4)
            seq.chord(pad, at + stab, bars[b].chord, 1.5, 0.2);
        seq.hits(kick, at, "x...x...x...x...", 0.8);
        seq.hits(snare, at, lastOfPhrase ? "....x.......x.xx" : "....x.......x...", 0.35);
        seq.hits(hat, at, "o.x.o.x.o.x.o.x.", 0.25);
    }
    return seq.loop();
}

} // namespace soundgen::music
