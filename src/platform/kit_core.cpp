// Start-up, shut-down, the window settings and the per-frame message pump and flip, over the
// device chosen at start (kit_backend.h).
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {

core_t core;

}  // namespace kit

using kit::core;
using kit::screen_h;
using kit::screen_w;

void kit_select_backend(int backend) {
    if (core.inited) return;
    if (backend >= KIT_BACKEND_WINDOW && backend <= KIT_BACKEND_NULL) core.backend = backend;
}

int kit_backend() { return core.backend; }

int kit_window_is_real() {
    if (!core.inited || core.backend != KIT_BACKEND_WINDOW) return 0;
    return core.device->window_is_real() ? 1 : 0;
}

void kit_set_virtual_clock(int enabled) {
    core.virtual_clock = enabled != 0;
    core.virtual_ms = 0;
    core.flip_count = 0;
}

int kit_subtractive_supported() {
    return core.canvas != nullptr && core.canvas->subtractive() ? 1 : 0;
}

namespace {
volatile sig_atomic_t stop_signal = 0;

void on_stop_signal(int sig) {
    // A second request ends the program at once, should the first go unheard.
    if (stop_signal != 0) {
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    stop_signal = sig;
}

// The window closes as if its close button were pressed when the program is asked to stop, so
// the player's records are saved first. No SA_RESTART: a call waiting on something (a lock)
// returns, and the wait can look at kit_stop_requested.
constexpr int stop_signals[3] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction stop_before[3];
bool stop_caught = false;

void catch_stop_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (int i = 0; i < 3; i++) sigaction(stop_signals[i], &sa, &stop_before[i]);
    stop_caught = true;
}

// Once the kit has ended, a stop request works as it did before.
void release_stop_signals() {
    if (!stop_caught) return;
    for (int i = 0; i < 3; i++) sigaction(stop_signals[i], &stop_before[i], nullptr);
    stop_caught = false;
}
}  // namespace

bool kit_stop_requested() { return stop_signal != 0; }

int DxLib_Init() {
    if (core.inited) return 0;
    // Before the window back end starts, so its own handlers stay out of the way. Headless runs
    // keep the default: a stop ends them where they are.
    if (core.backend == KIT_BACKEND_WINDOW) catch_stop_signals();
    core.quit = false;
    core.flip_count = 0;
    core.virtual_ms = 0;
    kit::device_t* d = core.backend == KIT_BACKEND_WINDOW
                           ? kit::window_device()
                           : kit::headless_device(core.backend == KIT_BACKEND_OFFSCREEN);
    if (!d->open()) {
        release_stop_signals();
        return -1;
    }
    core.device = d;
    core.canvas = d->canvas();
    kit::graph_init();
    kit::draw_init();
    kit::font_init();
    kit::sound_init();
    kit::input_init();
    core.inited = true;
    if (core.canvas != nullptr) core.canvas->clear(0xff000000u);
    return 0;
}

int DxLib_End() {
    if (!core.inited) return -1;
    kit::draw_flush();
    kit::sound_end();
    kit::font_end();
    kit::draw_end();
    kit::graph_end();
    kit::file_end();
    core.device->close();
    release_stop_signals();
    core.device = nullptr;
    core.canvas = nullptr;
    core.inited = false;
    return 0;
}

int ProcessMessage() {
    if (!core.inited) return -1;
    if (!core.device->pump(core.always_run) || stop_signal != 0) core.quit = true;
    return core.quit ? -1 : 0;
}

int ScreenFlip() {
    if (!core.inited) return -1;
    kit::draw_flush();
    core.device->present(kit::debug_text());
    if (core.virtual_clock) {
        // 16, 17, 17: three frames of 50 ms, so a virtual second is 60 flips.
        core.virtual_ms += (core.flip_count % 3 == 0) ? 16 : 17;
    }
    core.flip_count++;
    kit::sound_update();
    return 0;
}

int ClearDrawScreen() {
    if (!core.inited) return -1;
    if (core.canvas == nullptr) return 0;
    kit::draw_flush();
    core.canvas->clear(0xff000000u);
    return 0;
}

int SetDrawScreen(int screen) {
    if (screen != DX_SCREEN_BACK && screen != DX_SCREEN_FRONT) return -1;
    return 0;
}

int ChangeWindowMode(int windowed) {
    core.windowed = windowed != 0;
    if (core.inited) core.device->set_windowed(core.windowed);
    return 0;
}

int SetMainWindowText(const char* text) {
    snprintf(core.title, sizeof core.title, "%s", text != nullptr ? text : "");
    if (core.inited) {
        char t[512];
        kit::to_utf8(core.title, -1, t, sizeof t);
        core.device->set_title(t);
    }
    return 0;
}

int SetWindowIconID(int id) {
    core.icon_id = id;  // the icon is drawn by the kit; any id selects it
    return 0;
}

int SetWindowInitPosition(int x, int y) {
    core.init_x = x;
    core.init_y = y;
    return 0;
}

int SetWindowSizeExtendRate(double rate, double rate_y) {
    if (!(rate > 0.0)) return -1;
    core.rate_x = rate;
    core.rate_y = rate_y > 0.0 ? rate_y : rate;
    if (core.inited && core.windowed)
        core.device->set_size(static_cast<int>(lround(kit::screen_w * core.rate_x)),
                              static_cast<int>(lround(kit::screen_h * core.rate_y)));
    return 0;
}

int SetAlwaysRunFlag(int flag) {
    core.always_run = flag != 0;
    return 0;
}

int SetOutApplicationLogValidFlag(int) { return 0; }  // the kit keeps no log file

int GetWindowPosition(int* x, int* y) {
    if (!core.inited) return -1;
    // Headless runs have a virtual window that stays where it was put.
    int wx = core.init_x >= 0 ? core.init_x : 0, wy = core.init_y >= 0 ? core.init_y : 0;
    core.device->window_position(&wx, &wy);
    if (x != nullptr) *x = wx;
    if (y != nullptr) *y = wy;
    return 0;
}

// Archive settings, read by the file layer (kit_archive.cpp) when it opens a path.
namespace kit {
char archive_key[13] = "";
bool archive_enabled = false;
char archive_ext[16] = "arc";
}  // namespace kit

int SetDXArchiveKeyString(const char* key) {
    snprintf(kit::archive_key, sizeof kit::archive_key, "%s", key != nullptr ? key : "");
    return 0;
}

int SetUseDXArchiveFlag(int flag) {
    kit::archive_enabled = flag != 0;
    return 0;
}

int SetDXArchiveExtension(const char* ext) {
    snprintf(kit::archive_ext, sizeof kit::archive_ext, "%s", ext != nullptr ? ext : "");
    return 0;
}
