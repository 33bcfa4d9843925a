// Effects are requested during a frame through se_flag and played here once, at its end; the
// music follows what the program is doing and is streamed from one file at a time.
#include "assets/sound.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/boss.h"
#include "core/config.h"
#include "core/game.h"
#include "core/play.h"
#include "core/play_math.h"
#include "platform/kit.h"

int se_flag[SE_SLOTS];
int se_handle[SE_SLOTS];
int se_cnt[SE_SLOTS];
int bgm_handle;
int bgm_state;
bool sound_heard = true;

namespace {

struct se_entry_t {
    int slot;
    const char* file;
    int percent;  // share of the configured effect volume
};

constexpr se_entry_t se_table[] = {
    {SE_ESHOT, "./data/se/eshot.wav", 100},   {SE_PSHOT, "./data/se/pshot.wav", 70},
    {SE_PDEATH, "./data/se/pdeath.wav", 100}, {SE_BOMB, "./data/se/bomb.wav", 100},
    {SE_GRAZE, "./data/se/graze.wav", 90},    {SE_SPELL, "./data/se/spell.wav", 100},
    {SE_EXTEND, "./data/se/extend.wav", 100}, {SE_SUZU, "./data/se/suzu.wav", 100},
    {SE_SCRASH, "./data/se/scrash.wav", 100}, {SE_GON, "./data/se/gon.wav", 100},
    {SE_DAMAGE, "./data/se/damage.wav", 65},  {SE_BDEATH, "./data/se/bdeath.wav", 100},
    {SE_LASER, "./data/se/laser.wav", 85},    {SE_COUNT, "./data/se/count.wav", 100},
    {SE_CHARGE, "./data/se/charge.wav", 100}, {SE_POWERUP, "./data/se/powerup.wav", 100},
    {SE_CURSOR, "./data/se/cursor.wav", 85},  {SE_YES, "./data/se/yes.wav", 100},
    {SE_NO, "./data/se/no.wav", 98},          {SE_PI, "./data/se/pi.wav", 100},
};

// Rapid repeats of these two would otherwise restart on every frame and sound like a buzz.
constexpr int pshot_restart_frames = 4;
constexpr int damage_restart_frames = 6;

constexpr int title_loop_ms = 37000;
constexpr int ending_loop_ms = 0;
// Loop points of the stage tracks by stage (0..2, 3 Extra) and theme (0 stage, 1 boss).
constexpr int stage_loop_ms[4][2] = {{28000, 14000}, {21000, 1}, {0, 3001}, {1500, 8250}};

// The Extra stage's music starts half a second into the stage.
constexpr int extra_stage = 3;
constexpr int extra_music_frame = 30;

// Replaces the current music with a streamed track.
void bgm_open(const char* file, int loop_ms) {
    if (bgm_handle > 0) {
        StopSoundMem(bgm_handle);
        DeleteSoundMem(bgm_handle);
    }
    SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
    bgm_handle = LoadSoundMem(file, 3, -1);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    SetLoopPosSoundMem(loop_ms, bgm_handle);
    bgm_volume_set(config.bgm_volume);
}

int se_percent(int slot) {
    for (const se_entry_t& e : se_table) {
        if (e.slot == slot) return e.percent;
    }
    return 100;
}

}  // namespace

int volume_pal(double v) {
    if (v < 1) return 0;
    return static_cast<int>(pm::log10(v) * 5000);
}

void se_volume_set(int slot, int v) {
    if (slot < 0 || slot >= SE_SLOTS || se_handle[slot] == 0) return;
    // The share is rounded to single precision before the test and the logarithm.
    const float share = static_cast<float>(v * se_percent(slot)) / 100.0f;
    SetVolumeSoundMem(volume_pal(share), se_handle[slot]);
}

void bgm_volume_set(int v) { SetVolumeSoundMem(volume_pal(v), bgm_handle); }

void se_volume_apply(int v) {
    for (const se_entry_t& e : se_table) se_volume_set(e.slot, v);
}

void config_save() {
    config_write();
    se_volume_apply(config.se_volume);
}

void sound_load_effects() {
    if (!sound_heard) return;
    for (const se_entry_t& e : se_table) se_handle[e.slot] = LoadSoundMem(e.file, 3, -1);
}

void bgm_load(int stage, int boss_theme) {
    if (stage < 0 || stage > 3 || boss_theme < 0 || boss_theme > 1) {
        printfDx("play.stage違反\n");
        return;
    }
    char file[64];
    std::snprintf(file, sizeof file, "./data/music/%d_%d.mp3", stage + 1, boss_theme);
    bgm_open(file, stage_loop_ms[stage][boss_theme]);
}

void bgm_play_piece(int piece) {
    if (piece < 0 || piece >= BGM_PIECES) return;
    if (piece == 0) {
        bgm_open("./data/music/title.mp3", title_loop_ms);
    } else if (piece == BGM_PIECES - 1) {
        bgm_open("./data/music/ending.mp3", ending_loop_ms);
    } else {
        bgm_load((piece - 1) / 2, (piece - 1) % 2);
    }
    PlaySoundMem(bgm_handle, DX_PLAYTYPE_LOOP, TRUE);
    bgm_state = 2;  // playing: the sound step leaves it alone
}

void sound_update() {
    if (!sound_heard) return;
    for (int i = 0; i < SE_SLOTS; i++) {
        if (CheckSoundMem(se_handle[i]) != 0) {
            if (se_cnt[i] < INT_MAX) se_cnt[i]++;
        } else {
            se_cnt[i] = 0;
        }
        if (se_flag[i] != 1) continue;
        if (se_cnt[i] > 0) {
            if (i == SE_PSHOT && se_cnt[i] < pshot_restart_frames) continue;
            if (i == SE_DAMAGE && se_cnt[i] < damage_restart_frames) continue;
            se_cnt[i] = 1;
        }
        PlaySoundMem(se_handle[i], DX_PLAYTYPE_BACK, TRUE);
    }

    if (bgm_state == 0) {
        if (game.state == GAME_MENUS) {
            bgm_open("./data/music/title.mp3", title_loop_ms);
            bgm_state = 1;
        } else if (game.state == GAME_ENDING) {
            bgm_open("./data/music/ending.mp3", ending_loop_ms);
            bgm_state = 1;
        } else if (boss.flag == 0 || boss.flag == 1) {
            bgm_load(play.stage, boss.flag);
            bgm_state = 1;
        }
        // Any other boss state: choose again next frame.
    }

    if (bgm_state == 1) {
        // Only a game waits for the Extra stage's half second: the title reached from an Extra
        // game quit early must not wait for a play frame that no longer advances.
        const bool in_game = game.state != GAME_MENUS && game.state != GAME_ENDING;
        if (in_game && play.stage == extra_stage && play.frame < extra_music_frame) return;
        PlaySoundMem(bgm_handle, DX_PLAYTYPE_LOOP, TRUE);
        bgm_state = 2;
    }
}
