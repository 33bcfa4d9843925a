// Fuzz target: the kit's sound loading (WAV chunk walk, MP3 frame scan) on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool inited = false;
    if (!inited) {
        fuzz_enter_workdir();
        kit_select_backend(KIT_BACKEND_NULL);
        if (DxLib_Init() != 0) __builtin_abort();
        inited = true;
    }
    const char* name = size > 0 && (data[0] & 1) ? "x.mp3" : "x.wav";
    fuzz_write(name, data, size);
    const int h = LoadSoundMem(name);
    if (h > 0) DeleteSoundMem(h);
    return 0;
}
