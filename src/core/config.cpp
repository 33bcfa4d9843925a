// The 48-byte configuration file and the per-stage constants set at start-up.
#include "core/config.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/file_io.h"
#include "platform/kit.h"

config_t config;
int stage_title_frame[4];
int stage_boss_attacks[4];

namespace {
constexpr config_t config_defaults = {640, 1, 3, 100, 80, 4, 5, 6, 7, 8, 100, 100};
constexpr const char* field_names[12] = {
    "window_width", "always_run",   "life",        "bgm_volume",  "se_volume", "button_shot",
    "button_bomb",  "button_slow",  "button_pause", "button_skip", "window_x",  "window_y"};
// The widest window we open; past this the window system refuses or the screen cannot hold it.
constexpr int window_width_max = 7680;
constexpr int window_pos_limit = 100000;
constexpr int first_button_bit = 4, last_pad_bit = 15;

// Set when config.dat exists but could not be read: it is left alone for the rest of the run.
bool config_protected = false;

int* config_field(config_t& c, int i) {
    int* fields[12] = {&c.window_width, &c.always_run,  &c.life,        &c.bgm_volume,
                       &c.se_volume,    &c.button_shot, &c.button_bomb, &c.button_slow,
                       &c.button_pause, &c.button_skip, &c.window_x,    &c.window_y};
    return fields[i];
}

int field_value(const config_t& c, int i) { return *config_field(const_cast<config_t&>(c), i); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

unsigned config_sanitize(config_t& c) {
    const config_t before = c;
    if (c.window_width > window_width_max) c.window_width = config_defaults.window_width;
    if (c.always_run != 0 && c.always_run != 1) c.always_run = config_defaults.always_run;
    c.life = clamp(c.life, 1, 7);
    c.bgm_volume = clamp(c.bgm_volume, 0, 100);
    c.se_volume = clamp(c.se_volume, 0, 100);
    // The key configuration gives each of the five buttons its own joypad bit 4..15.
    int* buttons[5] = {&c.button_shot, &c.button_bomb, &c.button_slow, &c.button_pause,
                       &c.button_skip};
    const int* const default_buttons = &config_defaults.button_shot;
    bool buttons_ok = true;
    for (int i = 0; i < 5; i++) {
        if (*buttons[i] < first_button_bit || *buttons[i] > last_pad_bit) buttons_ok = false;
        for (int j = 0; j < i; j++)
            if (*buttons[i] == *buttons[j]) buttons_ok = false;
    }
    if (!buttons_ok)
        for (int i = 0; i < 5; i++) *buttons[i] = default_buttons[i];
    c.window_x = clamp(c.window_x, -window_pos_limit, window_pos_limit);
    c.window_y = clamp(c.window_y, -window_pos_limit, window_pos_limit);
    unsigned changed = 0;
    for (int i = 0; i < 12; i++)
        if (field_value(c, i) != field_value(before, i))
            changed |= 1u << i;
    return changed;
}

int config_write() {
    if (config_protected) {
        printfDx("write error(config.dat)\n");
        return -1;
    }
    unsigned char bytes[config_record_size];
    for (int i = 0; i < 12; i++) put_le32(bytes + 4 * i, *config_field(config, i));
    if (write_file_atomic(config_path, bytes, sizeof bytes) != 0) {
        printfDx("write error(config.dat)\n");
        return -1;
    }
    return 0;
}

void config_load() {
    config_protected = false;
    unsigned char bytes[config_record_size];
    const int n = read_player_file(config_path, bytes, sizeof bytes);
    if (n == file_missing) {
        config = config_defaults;
        unsigned char out[config_record_size];
        for (int i = 0; i < 12; i++) put_le32(out + 4 * i, *config_field(config, i));
        // Nothing to read was no error: the defaults could not be written (a full or read-only
        // disk), and that is what the message says.
        if (write_file_atomic(config_path, out, sizeof out) != 0)
            printfDx("write error(config.dat)\n");
        return;
    }
    config = config_defaults;
    if (n < 0) {
        // There but not readable (no permission, a folder, ...): the player's file is kept as
        // it is and this run uses the defaults.
        config_protected = true;
        printfDx("read error(config.dat)\n");
        std::fprintf(stderr, "tidegate: config.dat cannot be read; using the default settings "
                             "and leaving the file as it is\n");
        return;
    }
    // A short file fills only the fields it holds whole; the rest take their defaults.
    for (int i = 0; i < 12 && 4 * i + 4 <= n; i++)
        *config_field(config, i) = get_le32(bytes + 4 * i);
    const config_t loaded = config;
    const unsigned changed = config_sanitize(config);
    if (changed != 0) {
        std::string line = "tidegate: config.dat holds settings out of range; using";
        const char* sep = " ";
        for (int i = 0; i < 12; i++) {
            if (!(changed & (1u << i))) continue;
            char part[96];
            std::snprintf(part, sizeof part, "%s%s %d (not %d)", sep, field_names[i],
                          field_value(config, i), field_value(loaded, i));
            line += part;
            sep = ", ";
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
