/*
 * Turns note names and text patterns into one loop buffer of fixed length. melody(), chord() and
 * hits() only work out steps, pitches and lengths; play() renders each note and adds it to the
 * loop, wrapping what runs past the end. Calls add up in the buffer, and their order matters
 * because each note takes the next seed.
 */
#include "tools/soundgen/sequencer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/oscillator.h"

namespace soundgen {
namespace {

// The pieces are views into `text`, so it must outlive them; repeated spaces give no empty tokens.
std::vector<std::string_view> tokens(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

} // namespace

// "F#5" gives semitone 5 + 1 = 6 and MIDI note 12 * 6 + 6 = 78, about 739.99 Hz.
double noteHz(std::string_view name)
{
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const auto bad = [&] { return std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw bad();
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // The length test comes first, so "A#" is refused before name[2] is read; "C10" fails it too.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw bad();
    const int octave = name[i] - '0';
    return midiToHz(12.0 * (octave + 1) + semitone);
}

Sequencer::Sequencer(std::size_t stepSamples, int steps)
    : stepSamples_(stepSamples), loop_(stepSamples * static_cast<std::size_t>(steps), 0.0f)
{}

double Sequencer::stepSeconds() const { return timeOf(stepSamples_); }

void Sequencer::play(Instrument voice, int step, double hz, double lengthSteps, double velocity)
{
    const NoteSpec note{hz, lengthSteps * stepSeconds(), velocity, nextSeed_++};
    mixWrapped(loop_, voice(note), static_cast<std::size_t>(step) * stepSamples_);
}

void Sequencer::melody(Instrument voice, int firstStep, std::string_view score, double velocity)
{
    const std::vector<std::string_view> steps = tokens(score);
    // Holds are counted ahead but not skipped: in "E5 - G5", E5 gets length 2, then its "-" is
    // passed over, keeping i equal to the step.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "-" || steps[i] == ".")
            continue;
        std::size_t length = 1;
        while (i + length < steps.size() && steps[i + length] == "-")
            ++length;
        play(voice, firstStep + static_cast<int>(i), noteHz(steps[i]), static_cast<double>(length), velocity);
    }
}

void Sequencer::chord(Instrument voice, int step, const std::vector<std::string_view>& notes, double lengthSteps,
                      double velocity)
{
    for (std::string_view n : notes)
        play(voice, step, noteHz(n), lengthSteps, velocity);
}

void Sequencer::hits(Instrument voice, int firstStep, std::string_view grid, double velocity)
{
    int step = firstStep;
    for (char c : grid) {
        if (c == ' ')
            continue;
        if (c == 'x')
            play(voice, step, 0.0, 1.0, velocity);
        if (c == 'o')
            play(voice, step, 0.0, 1.0, 0.5 * velocity);
        // Rests advance the step too; only spaces do not.
        ++step;
    }
}

} // namespace soundgen
