// Start-up settings and the 48-byte configuration file.
#include "app/config.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "app/file_io.h"
#include "app/game.h"
#include "assets/sound.h"
#include "input/input.h"
#include "platform/kit.h"

config_t config;
int stage_title_frame[4];
int stage_boss_attacks[4];

namespace {
constexpr config_t config_defaults = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};

// Index i (0-11) is the field's place in the file: field i fills bytes 4i to 4i+3, little-endian.
int* config_field(config_t& c, int i) {
    int* fields[12] = {&c.window_width, &c.always_run,   &c.life,        &c.bgm_volume,
                       &c.se_volume,    &c.button_shot,  &c.button_bomb, &c.button_slow,
                       &c.button_pause, &c.button_skip,  &c.window_x,    &c.window_y};
    return fields[i];
}
}  // namespace

int config_write() {
    unsigned char bytes[config_record_size];
    for (int i = 0; i < 12; i++) put_le32(bytes + 4 * i, *config_field(config, i));
    if (write_file_atomic(config_path, bytes, sizeof bytes) != 0) {
        printfDx("write error(config.dat)\n");
        return -1;
    }
    return 0;
}

void config_load() {
    unsigned char bytes[config_record_size];
    const int n = read_file_prefix(config_path, bytes, sizeof bytes);
    // A negative n means no usable file. Example: a 10-byte file sets fields 0 and 1, and stops
    // there because field 2 needs 12 bytes.
    if (n >= 0) {
        // A short file fills only the fields it holds whole; the rest keep their values.
        for (int i = 0; i < 12 && 4 * i + 4 <= n; i++)
            *config_field(config, i) = get_le32(bytes + 4 * i);
        return;
    }
    // The defaults are written back to the file. If that write fails, config returns to what it
    // held before.
    const config_t previous = config;
    config = config_defaults;
    unsigned char out[config_record_size];
    for (int i = 0; i < 12; i++) put_le32(out + 4 * i, *config_field(config, i));
    if (write_file_atomic(config_path, out, sizeof out) != 0) {
        config = previous;
        printfDx("read error(config.dat)\n");
    }
}

void config_save() {
    config_write();
    se_volume_apply(config.se_volume);
}

void startup() {
    // The archive settings are made before any file is read in this function.
    SetDXArchiveKeyString("Mb7Tx3H");
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("arc");
    SetWindowIconID(101);
    ChangeWindowMode(TRUE);
    SetOutApplicationLogValidFlag(FALSE);
    SetMainWindowText("Tidegate　～ Lantern Reverie. ver 1.03a");
    mkdir("./replay", 0755);
    // game is cleared before the settings load, and its difficulty choice is set last.
    std::memset(&game, 0, sizeof game);
    config_load();
    // The score file is read here once the records land.
    SetWindowInitPosition(config.window_x, config.window_y);
    // A width of zero or less selects full screen. Otherwise the window is scaled by width/640, so
    // 1280 gives 2.0.
    if (config.window_width <= 0)
        ChangeWindowMode(FALSE);
    else
        SetWindowSizeExtendRate(config.window_width / 640.0, -1);
    SetAlwaysRunFlag(config.always_run == 1);
    // The first four entries are fixed. Entries 4-8 come from the loaded config, so config_load
    // must run before them.
    button_bit[0] = 3;
    button_bit[1] = 0;
    button_bit[2] = 1;
    button_bit[3] = 2;
    button_bit[4] = config.button_shot;
    button_bit[5] = config.button_bomb;
    button_bit[6] = config.button_slow;
    button_bit[7] = config.button_pause;
    button_bit[8] = config.button_skip;
    constexpr int title_frames[4] = {605, 880, 780, 60};
    constexpr int boss_attacks[4] = {7, 10, 12, 21};
    for (int s = 0; s < 4; s++) {
        stage_title_frame[s] = title_frames[s];
        stage_boss_attacks[s] = boss_attacks[s];
    }
    game.difficult_sel = 1;
}
