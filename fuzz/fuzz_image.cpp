// Fuzz target: image loading into the offscreen back end (whole images and cut sheets).
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool inited = false;
    if (!inited) {
        fuzz_enter_workdir();
        kit_select_backend(KIT_BACKEND_OFFSCREEN);
        if (DxLib_Init() != 0) __builtin_abort();
        inited = true;
    }
    fuzz_write("x.png", data, size);
    const int h = LoadGraph("x.png");
    if (h > 0) {
        DrawRotaGraphF(100, 100, 1.5, 0.3, h, TRUE, FALSE);
        DeleteGraph(h);
    }
    int cells[4] = {};
    if (LoadDivGraph("x.png", 4, 2, 2, 8, 8, cells) == 0)
        for (int c : cells) DeleteGraph(c);
    return 0;
}
