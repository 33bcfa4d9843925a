// The snapshot key: the screen saved as a numbered BMP.
#include "app/snapshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/file_io.h"
#include "input/input.h"
#include "platform/kit.h"

void snapshot() {
    if (key_cnt[KEY_INPUT_P] != 1) return;
    mkdir("./snapshot", 0755);
    char name[64];
    for (int i = 0; i < 1000; i++) {
        std::snprintf(name, sizeof name, "./snapshot/ozra%03d.bmp", i);
        // Anything already there under the name is taken, even a file we may not read.
        if (path_taken(name)) continue;
        SaveDrawScreen(0, 0, 640, 480, name, DX_IMAGESAVETYPE_BMP, 80, TRUE, -1);
        return;
    }
}
