// Keyboard state in the classic PC scan-code numbering and the joypad word: the scripted state
// (headless runs, tests) with the device's live input added to it.
#include <cstring>

#include "platform/kit_internal.h"

namespace kit {
namespace {

unsigned char script_keys[256];
int script_pad = 0;

}  // namespace

void input_init() {}

}  // namespace kit

using namespace kit;

void kit_script_key(int key_code, int down) {
    if (key_code >= 0 && key_code < 256) script_keys[key_code] = down ? 1 : 0;
}

void kit_script_pad(int state_word) { script_pad = state_word; }

void kit_script_clear() {
    memset(script_keys, 0, sizeof script_keys);
    script_pad = 0;
}

int GetHitKeyStateAll(char* keys256) {
    if (keys256 == nullptr) return -1;
    memcpy(keys256, script_keys, 256);
    if (core.device != nullptr) core.device->live_keys(keys256);
    return 0;
}

int GetJoypadInputState(int pad_id) {
    if (pad_id != DX_INPUT_PAD1) return 0;
    return script_pad | (core.device != nullptr ? core.device->live_pad() : 0);
}
