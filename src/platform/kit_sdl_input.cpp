// The window's keyboard in the classic PC scan-code numbering, and the joypad word of the first
// game controller.
#include <cstring>

#include "platform/kit_sdl.h"

namespace kit {
namespace {

// SDL reports stick axes from -32768 to 32767, and the tests use strict comparisons, so a reading
// of exactly 16384 or -16384 does not yet count as a direction.
constexpr int stick_threshold = 16384;  // half deflection counts as a direction
// SDL reports triggers from 0 to 32767, so this is about half a pull. A trigger only ever becomes
// one on/off bit in the joypad word, never an analog value.
constexpr int trigger_threshold = 16384;

// One row of the translation table: the SDL scan code to look up, and the index it sets in the
// caller's 256-entry key array.
struct key_map_t {
    SDL_Scancode sdl;
    unsigned char pc;
};

// SDL scan code -> PC scan code (the KEY_INPUT_ numbering; extended keys have 0x80 set).
const key_map_t key_map[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Controller buttons in the order of the joypad word's button bits, from bit 4.
const SDL_GameControllerButton pad_buttons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// The direction bits are bits 0 to 3. The d-pad and the left stick set the same bits, so either
// one gives the direction.
constexpr int pad_bit_down = 1 << 0, pad_bit_left = 1 << 1, pad_bit_right = 1 << 2,
              pad_bit_up = 1 << 3;
// The ten pad_buttons entries take bits 4 to 13 in array order. For example,
// SDL_CONTROLLER_BUTTON_X is the third entry, so it sets bit 6 (0x40).
constexpr int pad_first_button_bit = 4;
// 4 + 10 = 14, so the left trigger is bit 14 and the right trigger is bit 15. The 10 must match
// the length of pad_buttons, or buttons and triggers share bits.
constexpr int pad_trigger_bit = pad_first_button_bit + 10;  // LT, then RT

// Keys pressed since the last poll: a tap that is over before the next poll still counts as
// held for that one poll (a screenshot key tapped quickly, a quick menu press).
bool tapped[SDL_NUM_SCANCODES];
// The single controller that is read; null while none is open. Only the first usable controller
// found is ever used.
SDL_GameController* pad = nullptr;
// True only when the game-controller subsystem initialised. sdl_input_close uses it to decide
// whether there is a subsystem to quit.
bool pads_on = false;

// Keeps an already open pad. Otherwise it opens the lowest-index joystick that SDL recognises as a
// game controller and that opens. If none does, pad stays null and a later device-added event
// tries again.
void open_first_pad() {
    if (pad != nullptr) return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i)) continue;
        pad = SDL_GameControllerOpen(i);
        if (pad != nullptr) return;
    }
}

// Builds the joypad word from the controller's state at the moment of the call, not from events.
// Returns 0 when no controller is open.
int live_pad_state() {
    if (pad == nullptr) return 0;
    auto btn = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    int w = 0;
    // In SDL a positive stick y points down, so y > threshold means down and y < -threshold means
    // up.
    if (btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > stick_threshold) w |= pad_bit_down;
    if (btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -stick_threshold) w |= pad_bit_left;
    if (btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > stick_threshold) w |= pad_bit_right;
    if (btn(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -stick_threshold) w |= pad_bit_up;
    // Walks pad_buttons in order while bit climbs from 4, so each array position maps to one fixed
    // bit.
    int bit = pad_first_button_bit;
    for (SDL_GameControllerButton b : pad_buttons) {
        if (btn(b)) w |= 1 << bit;
        bit++;
    }
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > trigger_threshold)
        w |= 1 << pad_trigger_bit;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > trigger_threshold)
        w |= 1 << (pad_trigger_bit + 1);
    return w;
}

}  // namespace

// Resets all state so a reopened device starts clean. If the subsystem fails to start, pads_on
// stays false and pad stays null, so input is keyboard only and the joypad word is always 0.
void sdl_input_open() {
    pad = nullptr;
    memset(tapped, 0, sizeof tapped);
    pads_on = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (pads_on) open_first_pad();
}

// The controller is closed before its subsystem is quit, and both flags are cleared so a second
// close does nothing.
void sdl_input_close() {
    if (pad != nullptr) SDL_GameControllerClose(pad);
    pad = nullptr;
    if (pads_on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads_on = false;
}

// Runs for every SDL event the window pumps. Key repeats are ignored, so only real presses are
// marked. The range check keeps the scan code a valid index into tapped.
void sdl_input_event(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode >= 0 &&
        e.key.keysym.scancode < SDL_NUM_SCANCODES) {
        tapped[e.key.keysym.scancode] = true;
    } else if (e.type == SDL_CONTROLLERDEVICEADDED) {
        open_first_pad();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad != nullptr) {
        SDL_Joystick* j = SDL_GameControllerGetJoystick(pad);
        if (j != nullptr && SDL_JoystickInstanceID(j) == e.cdevice.which) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
            open_first_pad();  // another one may still be there
        }
    }
}

// Only ever writes 1 into keys256, never 0. Entries for keys that are not down keep whatever they
// held, so clearing the array is the caller's part.
void sdl_input_keys(char* keys256) {
    int n = 0;
    const Uint8* ks = SDL_GetKeyboardState(&n);
    for (const key_map_t& k : key_map)
        if ((k.sdl < n && ks[k.sdl]) || tapped[k.sdl]) keys256[k.pc] = 1;
    // Clearing after the read makes each tap show in exactly one poll. For example, a key pressed
    // and released between two polls reads 0 in the keyboard state but true in tapped, so it is
    // set this time and not next time.
    memset(tapped, 0, sizeof tapped);
}

int sdl_input_pad() { return live_pad_state(); }

}  // namespace kit
