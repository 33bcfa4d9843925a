// Where the window and the sound device come from: a real display or a clear refusal, a quiet
// sound library when there is no device, and a plain last word when the display goes away.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_sdl.h"

namespace kit {

namespace {

// SDL's own order of the drivers that show a picture to a person. SDL falls back to its
// invisible "offscreen" driver when all of these fail, which is never what a player wants.
struct display_try_t {
    const char* driver;
    const char* env;  // the variable that says this kind of display exists, or null
};
constexpr display_try_t display_tries[] = {
    {"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}, {"KMSDRM", nullptr}};

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

using alsa_handler_t = void (*)(const char*, int, const char*, int, const char*, ...);
using alsa_set_handler_t = int (*)(alsa_handler_t);

// The ALSA library prints its failures itself; while the device is being opened the game
// reports the outcome in one line of its own instead. The library is the one SDL loads.
alsa_set_handler_t alsa_set_handler() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (lib == nullptr) return nullptr;
    return reinterpret_cast<alsa_set_handler_t>(dlsym(lib, "snd_lib_error_set_handler"));
}

int display_lost(void*) {
    static const char msg[] =
        "tidegate: the display went away; the game ends here (settings and scores are kept as "
        "last saved).\n";
    // Only async-signal-safe calls: Xlib is in no state to be used again.
    ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignored;
    _exit(1);
}

}  // namespace

bool open_display() {
    if (env_set("SDL_VIDEODRIVER")) {
        // A driver chosen by whoever started us (tests ask for "offscreen") is taken as asked.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        std::fprintf(stderr, "tidegate: cannot open the display driver \"%s\": %s\n",
                     std::getenv("SDL_VIDEODRIVER"), SDL_GetError());
        return false;
    }
    char tried[96] = "";
    char reason[256] = "";  // SDL's own words for the first driver whose display was there
    for (const display_try_t& t : display_tries) {
        // Without its variable a driver cannot succeed, and probing Wayland then prints
        // library noise about XDG_RUNTIME_DIR: skip it.
        if (t.env != nullptr && !env_set(t.env)) continue;
        // A display server that is there may refuse a connection for a moment while the
        // machine is loaded (its queue of new connections full): such a driver is tried again
        // a few times, a little later each time, before it counts as failed.
        const int attempts = t.env != nullptr ? 4 : 1;
        for (int a = 0; a < attempts; a++) {
            if (a > 0) SDL_Delay(100u << a);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, t.driver);
            const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
            if (ok) return true;
        }
        // "x11 not available" and the like only say that no connection was made.
        const char* why = SDL_GetError();
        if (reason[0] == '\0' && why != nullptr && std::strstr(why, "not available") == nullptr)
            std::snprintf(reason, sizeof reason, "%s: %s", t.driver, why);
        if (tried[0] != '\0') std::strncat(tried, ", ", sizeof tried - std::strlen(tried) - 1);
        std::strncat(tried, t.driver, sizeof tried - std::strlen(tried) - 1);
    }
    if (reason[0] != '\0') {
        // The display answered but the driver failed on something else: say what.
        std::fprintf(stderr, "tidegate: the display is there but no window could be opened (%s)\n",
                     reason);
        return false;
    }
    std::fprintf(stderr,
                 "tidegate: no display to open a window on (tried: %s; DISPLAY and "
                 "WAYLAND_DISPLAY are %s). Start the game inside a desktop session, or use "
                 "--headless to run without a window.\n",
                 tried[0] != '\0' ? tried : "none",
                 env_set("DISPLAY") || env_set("WAYLAND_DISPLAY") ? "not usable" : "unset");
    return false;
}

void watch_display() {
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0)
        return;
    // Xlib's default handler prints two lines of protocol detail and exits; ours says it
    // plainly. libX11 is already loaded by SDL, so RTLD_NOLOAD finds that same copy.
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (lib == nullptr) return;
    using handler_t = int (*)(void*);
    using set_t = handler_t (*)(handler_t);
    if (auto set = reinterpret_cast<set_t>(dlsym(lib, "XSetIOErrorHandler"))) set(display_lost);
    dlclose(lib);
}

void sound_library_quiet(bool quiet) {
    static alsa_set_handler_t set = alsa_set_handler();
    if (set != nullptr) set(quiet ? quiet_alsa : nullptr);
}

}  // namespace kit
