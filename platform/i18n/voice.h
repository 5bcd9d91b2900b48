#pragma once
// Spoken instructions for children who cannot read yet. The cues are the table in assets/voice/lines.txt
// (voice_lines.h); their clips, audio/voice/<language>/<id>.opus, are made by tools/voicegen.
//
// One cue at a time: a cue asked for while another is speaking waits for it to end (a later one replaces
// a waiting one), a new scene stops the old scene's cue, and a "shown" cue stops when its object hides
// (a closed panel), so the voice always talks about the screen that is shown. The player's stored switch "Voice" (int 1 on, 0 off; default on) is read at each cue.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/i18n/voice_lines.h"

namespace voice {

inline constexpr const char* kVoicePref = "Voice";

// Reads the table (a broken table is logged and leaves the voice silent) and hooks scene starts and the
// frame, where "shown" cues are watched and waiting cues start.
void install(core::Engine& engine);

// Speaks the cue `id` (a "call" line, or any other line by its id). An unknown id is logged.
void say(const std::string& id);
// Speaks the line whose English text is `english` (a speech bubble typing it); false when no line has it.
bool sayText(const std::string& english);
// Stops the cue speaking now and forgets a waiting one.
void hush();

bool enabled();           // the stored switch
void setEnabled(bool on); // stores it; off also hushes
// The id speaking now ("" when none).
std::string speaking();

const std::vector<Line>& lines();

} // namespace voice
