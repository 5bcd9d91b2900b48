// voicegen: speaks every line of assets/voice/lines.txt in every language with espeak-ng and ships
// the result as Ogg Opus, audio/voice/<language>/<id>.opus, plus voice/manifest.txt: what was said,
// in which language and with which voice settings. The drift test compares that manifest (texts, not
// audio bytes: another espeak-ng release may sound slightly different and still be right).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/i18n/voice_lines.h"
#include "tools/soundgen/buffer.h"
#include "tools/soundgen/resample.h"

namespace voicegen {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// espeak-ng's settings for one language: a friendly, slower voice for small children.
struct VoiceSettings {
    std::string voice; // espeak-ng -v
    int wordsPerMinute;
    int pitch; // 0..99
};
VoiceSettings settingsFor(const std::string& language);

struct Utterance {
    std::string language;
    std::string id;
    std::string text; // in its language
    VoiceSettings settings;
    std::string file() const { return "audio/voice/" + language + "/" + id + ".opus"; } // below the asset root
};

// Every line in every language; throws Error naming the line and catalogue when a translation is missing.
std::vector<Utterance> plan(const std::vector<voice::Line>& lines,
                            const std::map<std::string, std::map<std::string, std::string>>& catalogues);
// The manifest's text: one utterance a line.
std::string manifest(const std::vector<Utterance>& utterances);

// espeak-ng's samples for an utterance at soundgen::kSampleRate (espeak-ng's own rate); throws Error.
soundgen::Buffer speak(const Utterance& u);
// Cuts the silence espeak-ng leaves around speech, fades the edges (5 ms at `rate`) and sets the peak to
// -3 dBFS.
soundgen::Buffer shape(soundgen::Buffer samples, int rate = soundgen::kSampleRate);
// The shipped clips' rate: 16 kHz keeps the speech band (up to 7.2 kHz after the resampler's filter) at
// about two thirds of the bytes of espeak-ng's 22.05 kHz.
inline constexpr int kSpeechRate = 16000;
// Opus at 8 kbit/s in 60 ms frames, held at wideband: espeak-ng's formant voice keeps its fricatives (the
// 3.4-7.2 kHz share) at a third of the bytes of Vorbis's lowest quality; below 8 kbit/s the vowels thin
// and the top band fills with noise.
inline constexpr int kSpeechBitRate = 8000;
// Band-limited resampling of mono samples from one rate to another (tools/soundgen).
using soundgen::resample;
// 16-bit mono PCM WAV bytes -> samples; throws Error when it is not one.
soundgen::Buffer readWav(const std::vector<unsigned char>& bytes);

} // namespace voicegen
