// What the web build's own files share (only kit_web_*.cpp include this).
#pragma once

#include "platform/kit_internal.h"

namespace kit {

// Sound output of the page (kit_web_sound.cpp); the page's audio node pulls tg_audio_fill.
device_t::effect_t* web_effect_load(const unsigned char* bytes, size_t size, double* length_ms);
void web_effect_free(device_t::effect_t* fx);
void web_voices_reserve(int count);
bool web_voice_playing(int voice, const device_t::effect_t* fx);
void web_voice_play(int voice, const device_t::effect_t* fx, double gain, bool loop);
void web_voice_gain(int voice, const device_t::effect_t* fx, double gain);
void web_voice_halt(int voice, const device_t::effect_t* fx);
void web_audio_start(music_fill_fn fill);
void web_audio_stop();

// Keyboard and pad of the page (kit_web_input.cpp).
void web_input_open();
void web_input_close();
void web_input_keys(char* keys256);
int web_input_pad();

}  // namespace kit
