// The page's keyboard in the classic PC scan-code numbering (from the DOM's physical key codes),
// and the joypad word of the first pad the Gamepad API reports (its standard layout).
#include <emscripten/html5.h>

#include <cstring>

#include "platform/kit_web.h"

namespace kit {
namespace {

struct key_map_t {
    const char* code;  // KeyboardEvent.code
    unsigned char pc;
};

// The same keys as the desktop's table, named by the DOM.
const key_map_t key_map[] = {
    {"Escape", 0x01},      {"Digit1", 0x02},       {"Digit2", 0x03},        {"Digit3", 0x04},
    {"Digit4", 0x05},      {"Digit5", 0x06},       {"Digit6", 0x07},        {"Digit7", 0x08},
    {"Digit8", 0x09},      {"Digit9", 0x0A},       {"Digit0", 0x0B},        {"Minus", 0x0C},
    {"Equal", 0x0D},       {"Backspace", 0x0E},    {"Tab", 0x0F},           {"KeyQ", 0x10},
    {"KeyW", 0x11},        {"KeyE", 0x12},         {"KeyR", 0x13},          {"KeyT", 0x14},
    {"KeyY", 0x15},        {"KeyU", 0x16},         {"KeyI", 0x17},          {"KeyO", 0x18},
    {"KeyP", 0x19},        {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},  {"Enter", 0x1C},
    {"ControlLeft", 0x1D}, {"KeyA", 0x1E},         {"KeyS", 0x1F},          {"KeyD", 0x20},
    {"KeyF", 0x21},        {"KeyG", 0x22},         {"KeyH", 0x23},          {"KeyJ", 0x24},
    {"KeyK", 0x25},        {"KeyL", 0x26},         {"Semicolon", 0x27},     {"Quote", 0x28},
    {"Backquote", 0x29},   {"ShiftLeft", 0x2A},    {"Backslash", 0x2B},     {"KeyZ", 0x2C},
    {"KeyX", 0x2D},        {"KeyC", 0x2E},         {"KeyV", 0x2F},          {"KeyB", 0x30},
    {"KeyN", 0x31},        {"KeyM", 0x32},         {"Comma", 0x33},         {"Period", 0x34},
    {"Slash", 0x35},       {"ShiftRight", 0x36},   {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", 0x39},       {"CapsLock", 0x3A},     {"F1", 0x3B},            {"F2", 0x3C},
    {"F3", 0x3D},          {"F4", 0x3E},           {"F5", 0x3F},            {"F6", 0x40},
    {"F7", 0x41},          {"F8", 0x42},           {"F9", 0x43},            {"F10", 0x44},
    {"NumLock", 0x45},     {"ScrollLock", 0x46},   {"Numpad7", 0x47},       {"Numpad8", 0x48},
    {"Numpad9", 0x49},     {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},     {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},     {"NumpadAdd", 0x4E},    {"Numpad1", 0x4F},       {"Numpad2", 0x50},
    {"Numpad3", 0x51},     {"Numpad0", 0x52},      {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56},
    {"F11", 0x57},         {"F12", 0x58},          {"KanaMode", 0x70},      {"Convert", 0x79},
    {"NonConvert", 0x7B},  {"IntlYen", 0x7D},      {"NumpadEnter", 0x9C},   {"ControlRight", 0x9D},
    {"NumpadDivide", 0xB5}, {"PrintScreen", 0xB7}, {"AltRight", 0xB8},      {"Pause", 0xC5},
    {"Home", 0xC7},        {"ArrowUp", 0xC8},      {"PageUp", 0xC9},        {"ArrowLeft", 0xCB},
    {"ArrowRight", 0xCD},  {"End", 0xCF},          {"ArrowDown", 0xD0},     {"PageDown", 0xD1},
    {"Insert", 0xD2},      {"Delete", 0xD3},       {"MetaLeft", 0xDB},      {"MetaRight", 0xDC},
    {"ContextMenu", 0xDD},
};

// Standard-layout buttons in the order of the joypad word's button bits, from bit 4: A, B, X,
// Y, the shoulders, back, start, the stick presses; then the two triggers.
constexpr int pad_buttons[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
constexpr int pad_triggers[] = {6, 7};
constexpr int pad_up = 12, pad_down = 13, pad_left = 14, pad_right = 15;
constexpr double stick_threshold = 0.5;  // half deflection counts as a direction
constexpr int pad_first_button_bit = 4;
constexpr int pad_trigger_bit = pad_first_button_bit + 10;

bool held[256], tapped[256];
bool pads_on = false;

int pc_of(const char* code) {
    for (const key_map_t& k : key_map)
        if (strcmp(k.code, code) == 0) return k.pc;
    return -1;
}

// Keys the game uses are kept from the page (arrows would scroll it); the browser keeps its
// own function keys (reload, full screen, developer tools).
bool keep_from_page(const char* code) { return code[0] != 'F' || code[1] == '\0'; }

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int pc = pc_of(e->code);
    if (pc < 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (!e->repeat) tapped[pc] = true;
        held[pc] = true;
    } else {
        held[pc] = false;
    }
    return keep_from_page(e->code) ? EM_TRUE : EM_FALSE;
}

// A key let go while the page had no focus never sends its key-up.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
    memset(held, 0, sizeof held);
    return EM_FALSE;
}

}  // namespace

void web_input_open() {
    memset(held, 0, sizeof held);
    memset(tapped, 0, sizeof tapped);
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, on_key);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, on_key);
    emscripten_set_blur_callback(win, nullptr, EM_FALSE, on_blur);
    pads_on = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
}

void web_input_close() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(win, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(win, nullptr, EM_FALSE, nullptr);
}

void web_input_keys(char* keys256) {
    for (int i = 0; i < 256; i++)
        if (held[i] || tapped[i]) keys256[i] = 1;
    memset(tapped, 0, sizeof tapped);
}

int web_input_pad() {
    if (!pads_on || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return 0;
    const int n = emscripten_get_num_gamepads();
    for (int i = 0; i < n; i++) {
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected)
            continue;
        auto btn = [&](int b) { return b < g.numButtons && g.digitalButton[b]; };
        const double x = g.numAxes > 0 ? g.axis[0] : 0, y = g.numAxes > 1 ? g.axis[1] : 0;
        int w = 0;
        if (btn(pad_down) || y > stick_threshold) w |= 1 << 0;
        if (btn(pad_left) || x < -stick_threshold) w |= 1 << 1;
        if (btn(pad_right) || x > stick_threshold) w |= 1 << 2;
        if (btn(pad_up) || y < -stick_threshold) w |= 1 << 3;
        int bit = pad_first_button_bit;
        for (int b : pad_buttons) {
            if (btn(b)) w |= 1 << bit;
            bit++;
        }
        for (int k = 0; k < 2; k++)
            if (pad_triggers[k] < g.numButtons && g.analogButton[pad_triggers[k]] > 0.5)
                w |= 1 << (pad_trigger_bit + k);
        return w;  // the first pad only
    }
    return 0;
}

}  // namespace kit
