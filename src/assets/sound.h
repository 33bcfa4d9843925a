// Sound-effect requests, the once-per-frame sound step and the streamed music.
#pragma once

constexpr int SE_SLOTS = 100;

// Slots with a sound (the others stay 0 and requests for them play nothing).
constexpr int SE_ESHOT = 1;
constexpr int SE_PSHOT = 2;
constexpr int SE_PDEATH = 3;
constexpr int SE_BOMB = 4;
constexpr int SE_GRAZE = 5;
constexpr int SE_SPELL = 6;
constexpr int SE_EXTEND = 7;
constexpr int SE_SUZU = 8;
constexpr int SE_SCRASH = 9;
constexpr int SE_GON = 10;
constexpr int SE_DAMAGE = 11;
constexpr int SE_BDEATH = 13;
constexpr int SE_LASER = 14;
constexpr int SE_COUNT = 15;
constexpr int SE_CHARGE = 16;
constexpr int SE_POWERUP = 17;
constexpr int SE_CURSOR = 20;
constexpr int SE_YES = 21;
constexpr int SE_NO = 22;
constexpr int SE_PI = 23;

extern int se_flag[SE_SLOTS];    // 1 = play this slot at the end of this frame
extern int se_handle[SE_SLOTS];  // 0 = no sound in this slot
extern int se_cnt[SE_SLOTS];     // frames the slot's sound has been playing, 0 when silent
extern int bgm_handle;
extern int bgm_state;  // 0 choose and load a track, 1 loaded and waiting, 2 playing
// False when no one can hear: the effects are then neither loaded nor played and no music is
// chosen. Start-up sets it from the kit (a sound device); it starts true so that the
// bookkeeping can be exercised without one.
extern bool sound_heard;

// Kit volume (0..10000) for a percentage: 0 below 1, else trunc(log10(v) * 5000).
int volume_pal(double v);
// Sets every loaded effect to its share of the effect volume v (percent).
void se_volume_apply(int v);
// Saves the configuration from the options screen: writes the record, then applies the
// effect volumes whether or not the write succeeded.
void config_save();
// Loads the 20 effects into se_handle (called by asset_load).
void sound_load_effects();
// Stops the current music and loads the stage (0..3) theme, or its boss theme when boss is 1.
void bgm_load(int stage, int boss);
// The music room's pieces, in order: the title theme, each stage's theme and its boss theme
// (stages 1-3, then the Extra stage), the ending.
constexpr int BGM_PIECES = 10;
// Replaces the music with piece 0..9 and starts it, looping from its loop point.
void bgm_play_piece(int piece);
// The end-of-frame step: plays requested effects and manages the music.
void sound_update();
// Sets one slot to its share of the effect volume v (the options screen previews a few slots).
void se_volume_set(int slot, int v);
// Sets the current music to volume v (percent); the music keeps it until the next track.
void bgm_volume_set(int v);
