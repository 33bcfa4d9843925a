// The 48-byte settings record kept in ./config.dat.
#pragma once

struct config_t {
    int window_width;  // <= 0: full screen
    int always_run;
    int life;
    int bgm_volume;
    int se_volume;
    int button_shot, button_bomb, button_slow, button_pause, button_skip;
    int window_x, window_y;
};
extern config_t config;

constexpr int config_record_size = 48;
constexpr const char* config_path = "./config.dat";

// Reads the record: a missing file is created with the defaults; fields the file does not hold
// take their defaults; values the options screen could not produce are brought into range (one
// line on standard error says which). A file that exists but cannot be read is reported, left
// alone for the rest of the run (config_write refuses) and the defaults are used.
void config_load();
// Brings every field into the range the options screen produces; in-range values stay exactly.
// Returns a bit per field (bit i = field i of the record) that was changed.
unsigned config_sanitize(config_t& c);
// Writes the record (atomically, through a temporary file); saving from the options screen
// also applies the effect volumes (config_save, with the sound code).
// Returns 0 on success; prints "write error(config.dat)\n" and returns -1 otherwise.
int config_write();

// Per-stage constants set at start-up for the stage title and the stage start.
extern int stage_title_frame[4];
extern int stage_boss_attacks[4];
