// The kit's offline sound and video files: a replay made into a video (--video).
#pragma once

#include <cstddef>

// Headless back ends, before DxLib_Init: sound is loaded and mixed as the window's output would
// play it (music, then effects), but handed out by kit_sound_mix instead of a device.
void kit_set_offline_sound(int on);
// The next `frames` stereo 44100 Hz frames of the offline mix into out; returns frames, or 0
// without offline sound.
int kit_sound_mix(short* out, int frames);

// ---- video files (the back buffer and the offline mix encoded as they are made) ----
enum kit_video_kind_t { KIT_VIDEO_MP4 = 0, KIT_VIDEO_WEBM = 1, KIT_VIDEO_MKV = 2 };
// The kind of video a file name asks for by its extension (.mp4, .webm, .mkv); -1 for others.
int kit_video_kind(const char* name);
// The highest quality value (constant rate factor) the kind's codec takes.
int kit_video_crf_max(int kind);
// Starts a 60 frames a second video of the given kind written through fd (a new, empty regular
// file opened for reading and writing; it stays the caller's to close), the picture scaled
// by scale (1-4) pixel for pixel; crf < 0 takes the default. On failure returns -1 with one
// line of reason in err.
int kit_video_begin(int fd, int kind, int scale, int crf, char* err, size_t cap);
// Adds the frame just flipped (the back buffer) and the next 1/60 s of the offline mix.
int kit_video_frame(char* err, size_t cap);
// Finishes the file (encoders drained, index written). -1 with the reason in err.
int kit_video_end(char* err, size_t cap);
// Lets go of everything after a failure or an interruption; what was written is the caller's.
void kit_video_abandon();
// Test hook: writes past this many bytes of the file fail as on a full disk (-1: no limit).
void kit_video_write_limit(long long bytes);
