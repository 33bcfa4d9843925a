// A streamed MP3 track decoded a few thousand samples at a time, trimmed of encoder delay and
// padding, that wraps from its last sample straight to its loop sample inside one fill.
#pragma once

#include <cstddef>
#include <cstdint>

struct mpg123_handle_struct;

namespace kit {

constexpr int music_rate = 44100;  // the output is always 44100 Hz, stereo, signed 16 bit

struct music_stream_t {
    mpg123_handle_struct* mh;
    const int16_t* pcm;  // the web build: the whole track decoded by the browser (null until then)
    const unsigned char* data;  // the compressed track, owned by the caller while open
    size_t size;
    size_t read_pos;
    int64_t length;       // samples per channel, after gapless trimming
    int64_t loop_sample;  // where a loop goes on after the last sample
    int64_t position;     // the next sample a fill produces
    float gain;
    bool looping;
    bool playing;
    bool ended;  // a single play reached the end
};

// Sample of a loop point given in milliseconds.
int64_t music_loop_sample(int loop_ms);
// False (and the stream left closed) when the bytes are not a decodable MP3. The stream must not
// move in memory while open: the decoder reads through a pointer to it.
bool music_stream_open(music_stream_t* m, const unsigned char* data, size_t size);
void music_stream_close(music_stream_t* m);
bool music_stream_seek(music_stream_t* m, int64_t sample);
// Writes `frames` stereo frames to `out`: the track while playing, silence after it. Returns the
// frames that came from the track. Allocates nothing.
int music_stream_fill(music_stream_t* m, int16_t* out, int frames);

// Test hooks: open music tracks with the decoder even without an audio device, and pull the
// music output by hand as the audio callback would.
void kit_music_decode_headless(bool on);
void kit_music_pull(int16_t* out, int frames);

}  // namespace kit
