// The 48-byte configuration file and the per-stage constants set at start-up.
#include "core/config.h"

#include <cstdio>

#include "core/file_io.h"
#include "platform/kit.h"

config_t config;
int stage_title_frame[4];
int stage_boss_attacks[4];

namespace {
constexpr config_t config_defaults = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};

int* config_field(config_t& c, int i) {
    int* fields[12] = {&c.window_width, &c.always_run,  &c.life,        &c.bgm_volume,
                       &c.se_volume,    &c.button_shot, &c.button_bomb, &c.button_slow,
                       &c.button_pause, &c.button_skip, &c.window_x,    &c.window_y};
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
    if (n >= 0) {
        // A short file fills only the fields it holds whole; the rest keep their values.
        for (int i = 0; i < 12 && 4 * i + 4 <= n; i++)
            *config_field(config, i) = get_le32(bytes + 4 * i);
        return;
    }
    const config_t previous = config;
    config = config_defaults;
    unsigned char out[config_record_size];
    for (int i = 0; i < 12; i++) put_le32(out + 4 * i, *config_field(config, i));
    if (write_file_atomic(config_path, out, sizeof out) != 0) {
        config = previous;
        printfDx("read error(config.dat)\n");
    }
}
