// Hold counts for keys and joypad bits, merged into the nine logical buttons.
#include "input/input.h"

#include <algorithm>

#include "assets/sound.h"
#include "core/game.h"
#include "core/play.h"
#include "core/replay.h"
#include "platform/kit.h"

// Frames each keyboard key has been held, 0 while it is up; rebuilt by input_keyboard every frame.
int key_cnt[256];
// Frames each joypad bit has been held, 0 while it is off.
int pad_cnt[16];
// Indexed by joypad bit, not by logical button: the larger of the key and pad counts of the button
// mapped to that bit.
int switch_cnt[16];
// Joypad bit of each logical button, in BTN order. It is writable. If two buttons share a bit, the
// later one in input_merge's loop sets that bit's count.
int button_bit[9] = {3, 0, 1, 2, 4, 5, 6, 7, 8};
// menu_dir is 1 up, 2 left, 3 down, 4 right or 0 for none; menu_decide is 1 for shot, -1 for bomb,
// 0 for none; each count is the frames that choice has been held.
int menu_dir, menu_dir_cnt, menu_decide, menu_decide_cnt;

namespace {
// Keyboard key of each logical button, in BTN order.
constexpr int button_key[9] = {KEY_INPUT_UP,    KEY_INPUT_DOWN, KEY_INPUT_LEFT,
                               KEY_INPUT_RIGHT, KEY_INPUT_Z,    KEY_INPUT_X,
                               KEY_INPUT_LSHIFT, KEY_INPUT_ESCAPE, KEY_INPUT_LCONTROL};
// Recorded buttons in code-digit order: pause (7) is never recorded.
constexpr int recorded[8] = {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT,
                             BTN_SHOT, BTN_BOMB, BTN_SLOW, BTN_SKIP};

// True on the first frame of a direction, then at held counts 18, 24, 30 and so on (above 12 and a
// multiple of 6).
bool repeat_tick() { return menu_dir_cnt == 0 || (menu_dir_cnt > 12 && menu_dir_cnt % 6 == 0); }

// A decision counts only on its first frame (count 1). Shot returns sel and bomb returns -2; every
// other frame returns -1.
int decide_result(int sel) {
    if (menu_decide != 0 && menu_decide_cnt == 1) return menu_decide == 1 ? sel : -2;
    return -1;
}
}  // namespace

// An out-of-range bit prints a debug message and gives -1 rather than reading past the array.
int CheckStatePad(int bit) {
    if (bit < 0 || bit > 15) {
        printfDx("CheckStatePadに渡した値が不正です\n");
        return -1;
    }
    return pad_cnt[bit];
}

int CheckStateSwitch(int bit) {
    if (bit < 0 || bit > 15) {
        printfDx("CheckStateSwitchに渡した値が不正です\n");
        return -1;
    }
    return switch_cnt[bit];
}

// Needs to run once per frame, because each count grows by one for every frame its key reads 1.
void input_keyboard() {
    char keys[256];
    GetHitKeyStateAll(keys);
    for (int i = 0; i < 256; i++) key_cnt[i] = keys[i] == 1 ? key_cnt[i] + 1 : 0;
}

// Bit b of the pad state word drives pad_cnt[b].
void input_pad() {
    const int s = GetJoypadInputState(DX_INPUT_PAD1);
    for (int b = 0; b < 16; b++) pad_cnt[b] = (s >> b) & 1 ? pad_cnt[b] + 1 : 0;
}

// Needs input_keyboard and input_pad to have run first this frame. An out-of-range bit is reported
// by CheckStatePad and then skipped.
void input_merge() {
    for (int k = 0; k < 9; k++) {
        const int b = button_bit[k];
        const int pad = CheckStatePad(b);
        if (b < 0 || b > 15) continue;
        switch_cnt[b] = std::max(key_cnt[button_key[k]], pad);
    }
}

// One base-3 digit per recorded button: 0 up, 1 first frame, 2 held longer. Eight digits stay
// below 6561. Example: up held (2×1) plus shot just pressed (1×81) gives 83.
unsigned short input_encode(const int* button9) {
    int code = 0, weight = 1;
    for (int i = 0; i < 8; i++) {
        const int c = button9[recorded[i]];
        code += (c == 1 ? 1 : c > 1 ? 2 : 0) * weight;
        weight *= 3;
    }
    return static_cast<unsigned short>(code);
}

// Decoding 83: digit 0 is 2, so up goes from 0 to 2 or adds one; digit 4 is 1, so shot adds one.
// The counts come out right only if every earlier frame was decoded into the same array.
void input_decode(unsigned short code, int* button9) {
    int w = code;
    for (int i = 0; i < 8; i++) {
        const int d = w % 3;
        w /= 3;
        int& c = button9[recorded[i]];
        if (d == 0)
            c = 0;
        else if (d == 1)
            c = c + 1;
        else
            c = c == 0 ? 2 : c + 1;
    }
}

// game.button is always filled so that menus work. play.button is copied and recorded only during
// a live game, at index play.frame.
void input_live() {
    for (int k = 0; k < 9; k++) game.button[k] = CheckStateSwitch(button_bit[k]);
    if (game.state != GAME_LIVE) return;
    for (int k = 0; k < 9; k++) play.button[k] = game.button[k];
    if (play.frame >= 0 && play.frame < rep_max_frames)
        rep.input[play.frame] = input_encode(play.button);
}

// Menus and pause still read the real controls, while play.button comes from the recording. Index
// 7 keeps its old value because decode never touches it.
void input_replay() {
    for (int k = 0; k < 9; k++) game.button[k] = CheckStateSwitch(button_bit[k]);
    if (play.frame < 0 || play.frame >= rep_max_frames) return;
    input_decode(rep.input[play.frame], play.button);
}

// When several directions are held, down wins over up, up over right, and right over left.
void menu_input() {
    int dir = 0;
    if (game.button[BTN_DOWN] > 0)
        dir = 3;
    else if (game.button[BTN_UP] > 0)
        dir = 1;
    else if (game.button[BTN_RIGHT] > 0)
        dir = 4;
    else if (game.button[BTN_LEFT] > 0)
        dir = 2;
    // A new direction restarts its count at 0, so it moves the cursor at once.
    if (dir == 0) {
        menu_dir = 0;
        menu_dir_cnt = 0;
    } else if (dir == menu_dir) {
        menu_dir_cnt++;
    } else {
        menu_dir = dir;
        menu_dir_cnt = 0;
    }

    // Shot beats bomb. Switching from shot to bomb without a free frame keeps the count running,
    // so it is not a new decision.
    if (game.button[BTN_SHOT] > 0) {
        menu_decide_cnt++;
        menu_decide = 1;
    } else if (game.button[BTN_BOMB] > 0) {
        menu_decide_cnt++;
        menu_decide = -1;
    } else {
        menu_decide = 0;
        menu_decide_cnt = 0;
    }
}

// Wraps around: with n 4, going back from 0 lands on 3. Vertical screens use up and down,
// horizontal ones left and right. Gives the decide_result code.
int menu_cursor(int* sel, int n, int horizontal) {
    if (menu_dir > 0 && repeat_tick() && n > 0) {
        const bool back = horizontal ? menu_dir == 2 : menu_dir == 1;
        const bool fwd = horizontal ? menu_dir == 4 : menu_dir == 3;
        if (back || fwd) {
            *sel = back ? (*sel + n - 1) % n : (*sel + 1) % n;
            se_flag[SE_CURSOR] = 1;
        }
    }
    return decide_result(*sel);
}

// With counts at 2, a shot or bomb still held from the last screen does nothing until it is
// released. A held direction restarts at count 0 on the next menu_input, because menu_dir is 0.
void menu_input_reset() {
    menu_dir = 0;
    menu_decide = 0;
    menu_dir_cnt = 2;
    menu_decide_cnt = 2;
}

// A 13-wide grid of 91 cells. Up adds 78, which wraps: 5 goes to 83. Left from column 0 first adds
// 13, so 13 goes to 25, in the same row. Right from column 12 returns to column 0: 25 goes to 13.
int name_cursor(int* sel) {
    if (menu_dir > 0 && repeat_tick()) {
        switch (menu_dir) {
            case 1: *sel = (*sel + 78) % 91; break;
            case 3: *sel = (*sel + 13) % 91; break;
            case 2:
                if (*sel % 13 == 0) *sel += 13;
                *sel = (*sel + 90) % 91;
                break;
            case 4: *sel = *sel % 13 == 12 ? *sel - 12 : *sel + 1; break;
        }
        se_flag[SE_CURSOR] = 1;
    }
    return decide_result(*sel);
}
