// Helpers shared by the score files.
#pragma once

#include <string>
#include <vector>

#include "audio_music.h"

namespace audio {

drums_t kit(const char* kick, const char* snare, const char* hat, const char* perc);
section_t sec(int bars, const std::string& chords, const std::string& lead,
              const std::string& lead2, const std::string& bass, const std::string& arp, bool pad,
              const drums_t& drums, const drums_t& fill);
inst_t make_inst(int kind, float gain, float pan, float rev, float dly, float bright, float release,
                 int octave);

void add_songs_a(std::vector<song_t>& out);  // title, ending, stages 1 and 2 (theme)

}  // namespace audio
